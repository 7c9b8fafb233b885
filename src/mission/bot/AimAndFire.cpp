#include "mission/bot/AimAndFire.h"

#include <algorithm>
#include <cmath>

BotSkill::Claim AimAndFire::Wants(BotContext& bot) {
    return bot.playing && bot.senses.Target() ? Claim::Body : Claim::None;
}

void AimAndFire::Act(BotContext& bot) {
    const SeenEnemy& target = *bot.senses.Target();
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    float yawError = 0, pitchError = 0;
    c.Steer(bot.senses.eye, bot.senses.forward, target.aimAt, yawError, pitchError);
    // Inside the head's own angular size, with a floor so that the last fraction of a degree does not stall.
    const float cone = std::clamp(BotAngles::Degrees(std::atan(0.09f / std::max(target.distance, 0.1f))), 0.12f,
                                  fireCone);
    bool fire = std::abs(yawError) < cone && std::abs(pitchError) < cone;
    if (bot.senses.magazine == 0) {
        fire = false;
        c.Press("Reload");
    }
    c.Hold("Fire", fire);
}

void AimAndFire::StandDown(BotContext& bot) { bot.controls.Hold("Fire", false); }
