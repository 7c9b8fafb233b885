#include "mission/bot/FightFromCover.h"

#include <algorithm>

namespace {
// How far the bot would shoot now, with the gun in hand.
float Reach(const BotContext& bot) { return bot.senses.FireRange(); }
}  // namespace

bool FightFromCover::Start(BotContext& bot) {
    const SeenEnemy* target = bot.senses.Target();
    if (!target || target->distance < closest || Reach(bot) < closest || bot.senses.now < left_ + restSeconds)
        return false;
    int around = 0;
    for (const KnownEnemy& k : bot.senses.known) around += glm::length(k.place - bot.senses.feet) < near;
    if (around < crowd || !seeker_.Choose(bot, target->aimAt)) return false;
    since_ = lastSeen_ = bot.senses.now;
    return true;
}

bool FightFromCover::Done(const BotContext& bot) const {
    const double now = bot.senses.now;
    if (bot.senses.known.empty() || now - since_ > longestSeconds) return true;
    if (!seeker_.Arrived(bot) && now - since_ > reachSeconds) return true;
    if (seeker_.Arrived(bot) && now - lastSeen_ > quietSeconds) return true;
    // Flanked: a soldier in sight could see it crouched.
    for (const SeenEnemy& e : bot.senses.seen)
        if (e.distance < closest || seeker_.ExposedTo(bot, e.aimAt)) return seeker_.Arrived(bot);
    return false;
}

void FightFromCover::Leave(BotContext& bot) {
    seeker_.Leave(bot);
    left_ = bot.senses.now;
    peek_ = false;
}

BotSkill::Claim FightFromCover::Wants(BotContext& bot) {
    if (!bot.playing) return Claim::None;
    if (!seeker_.HasCover() && !Start(bot)) return Claim::None;
    if (!bot.senses.seen.empty()) lastSeen_ = bot.senses.now;
    if (Done(bot)) {
        Leave(bot);
        return Claim::None;
    }
    // Up with rounds in the magazine, and someone in sight within reach: the aim is AimAndFire's.
    const SeenEnemy* target = bot.senses.Target();
    peek_ = seeker_.Arrived(bot) && bot.senses.magazine != 0 && target && target->distance <= Reach(bot);
    return peek_ ? Claim::Reflex : Claim::Body;
}

void FightFromCover::Act(BotContext& bot) {
    if (peek_) {
        seeker_.Stance(bot, false);
        return;
    }
    if (!seeker_.Arrived(bot)) {
        seeker_.Approach(bot);
        return;
    }
    // Down behind it to reload; up again to look for them.
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Hold("Fire", false);
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    if (const KnownEnemy* k = bot.senses.Remembered()) {
        float yaw = 0, pitch = 0;
        c.Steer(bot.senses.eye, bot.senses.forward, k->place + glm::vec3(0, 1.5f, 0), yaw, pitch);
    } else {
        c.Look(0, 0);
    }
    seeker_.Stance(bot, bot.senses.magazine == 0);
    if (bot.senses.magazine == 0 && bot.frame % 60 == 0) c.Press("Reload");
}

void FightFromCover::StandDown(BotContext& bot) {
    // Another skill with the body on the way (a throw, an interaction) does not give the cover up.
    (void)bot;
}
