#pragma once
// The limits of a good human player, in one place. Every bot plays within them; a profile also says
// which of the bot's skills it knows. `--autoplay` plays the full profile, `--autoplay=naive` the
// naive one (same limits, it only walks the route and shoots).
//
// - grenades: it notices one come down in view (or heard landing within a few metres), and after its
//   reaction time runs out of the blast if it stands within it.
//
// - reactionSeconds: after a soldier comes into view it waits this long before the first shot at him;
//   a sighting broken for less than `sightGapSeconds` (a post, a flicker of cover) is the same one.
// - turnRate: the view never swings faster than this, in degrees a second, whatever the look pad could do.
// - aim error: every shot is aimed at a point off the mark by an angle drawn from a normal spread whose
//   width (one standard deviation, degrees) is aimErrorBase + aimErrorPerMetre x distance +
//   aimErrorMoving x its own speed in metres a second. The draws come from one seeded stream, so a
//   headless run repeats exactly. It may aim at the head; the error decides where the round goes.
// - knowledge: it sees a soldier only within `viewHalfAngle` of where it looks, within `sightRange`, with
//   nothing of the level in the line; it hears gunfire within `hearingRange`, and a hit taken tells it
//   where the shooter stands. What it knew is remembered at the last place seen or heard for
//   `memorySeconds`, and forgotten once that place is reached and no one is there.
// - fireRange: it spends no rounds on a soldier farther than this; it closes in first.
// - through a scope (the view magnified at least `scopeZoom` times): it sees within the picture's own
//   angle out to `scopedSightRange` and fires out to `scopedFireRange`, aiming with
//   its spread divided by the magnification; it turns at most `scopeTurnRate` and sweeps at
//   `scanRate` (degrees a second) looking for a mark; it leads a walking man by at most `leadSeconds`
//   of his walk, and not at all one faster than `leadSpeed` (a runner it waits for). Holding its breath
//   on a man farther than `settleBeyond` it waits `settleSeconds` for the aim to settle, which shrinks
//   its error `settleGain` times. With a sniper rifle and no scope up it makes out a soldier in the
//   open within `spotRange` (a figure, not a mark to shoot at): it knows where he is, as after a shot
//   heard.
#include <string>
#include <string_view>

struct BotProfile {
    std::string name = "full";
    float reactionSeconds = 0.3f;
    float sightGapSeconds = 0.25f;
    float turnRate = 200;
    float aimErrorBase = 0.25f;
    float aimErrorPerMetre = 0.02f;
    float aimErrorMoving = 1.0f;
    float viewHalfAngle = 50;
    float sightRange = 45;
    float hearingRange = 35;
    float memorySeconds = 25;
    float fireRange = 22;
    float scopeZoom = 2;
    float scopedSightRange = 130;
    float spotRange = 130;
    float scopedFireRange = 125;
    float scopeTurnRate = 60;
    float scanRate = 20;
    float leadSeconds = 0.05f;
    float leadSpeed = 4;
    float settleBeyond = 40;
    float settleSeconds = 1.5f;
    float settleGain = 3;
    // What it knows how to do beyond walking the route, shooting and using what it stands in.
    bool takesCover = true;
    bool heals = true;
    bool throwsGrenades = true;
    bool shootsBarrels = true;
    bool commandsAllies = true;
    bool dodgesGrenades = true;  // runs out of the blast of one it notices (after its reaction time)
    bool usesScope = true;

    static BotProfile Full();
    static BotProfile Naive();
    // The profile of that name ("full", "naive"); false when there is none.
    static bool Named(std::string_view name, BotProfile& out);
};
