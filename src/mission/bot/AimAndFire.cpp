#include "mission/bot/AimAndFire.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRedrawSeconds = 0.5;  // a held aim wanders this often, counted or not
}

BotSkill::Claim AimAndFire::Wants(BotContext& bot) {
    const SeenEnemy* target = bot.senses.Target();
    const float range = std::min(bot.senses.limits.fireRange, 0.9f * bot.senses.reach);
    return bot.playing && target && target->distance <= range ? Claim::Body : Claim::None;
}

void AimAndFire::Act(BotContext& bot) {
    const SeenEnemy& target = *bot.senses.Target();
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    // Each shot (the magazine counts down), a new mark or a long hold draws the aim afresh.
    if (target.enemy != mark_ || bot.senses.magazine != magazine_ || bot.senses.now - drawnAt_ > kRedrawSeconds) {
        mark_ = target.enemy;
        magazine_ = bot.senses.magazine;
        drawnAt_ = bot.senses.now;
        aim_.Redraw();
    }
    float yawError = 0, pitchError = 0;
    c.Steer(bot.senses.eye, bot.senses.forward, aim_.Point(bot, target.aimAt, target.distance), yawError, pitchError);
    bool fire = std::abs(yawError) < fireCone && std::abs(pitchError) < fireCone &&
                target.sightedFor >= bot.senses.limits.reactionSeconds;
    if (bot.senses.magazine == 0) {
        fire = false;
        c.Press("Reload");
    }
    c.Hold("Fire", fire);
}

void AimAndFire::StandDown(BotContext& bot) { bot.controls.Hold("Fire", false); }
