#include "mission/bot/AimAndFire.h"

#include <algorithm>
#include <cmath>

#include "damage/CharacterDamage.h"

namespace {
constexpr double kRedrawSeconds = 0.5;  // a held aim wanders this often, counted or not
constexpr double kStuckSeconds = 3;     // firing at one mark without his health bar moving
constexpr double kStepSeconds = 0.7;    // then a step aside, for another line on him
}  // namespace

BotSkill::Claim AimAndFire::Wants(BotContext& bot) {
    const SeenEnemy* target = bot.senses.Target();
    const float range = bot.senses.FireRange();
    return bot.playing && target && target->distance <= range ? Claim::Body : Claim::None;
}

void AimAndFire::Act(BotContext& bot) {
    const SeenEnemy& target = *bot.senses.Target();
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    // Each shot (the magazine counts down), a new mark or a long hold draws the aim afresh.
    if (target.enemy != mark_) {
        markHealth_ = target.health->health;
        progressAt_ = bot.senses.now;
    }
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
    StepAsideWhenNothingLands(bot, target);
}

// Rounds that never reach him (a crate's edge, a post in the line): a person moves.
void AimAndFire::StepAsideWhenNothingLands(BotContext& bot, const SeenEnemy& target) {
    const double now = bot.senses.now;
    if (target.health->health < markHealth_ || bot.senses.magazine == 0) {
        markHealth_ = target.health->health;
        progressAt_ = now;
    }
    if (now - progressAt_ > kStuckSeconds) {
        progressAt_ = now;
        stepUntil_ = now + kStepSeconds;
        side_ = -side_;
    }
    if (now >= stepUntil_) return;
    const glm::vec3 f = bot.senses.forward;
    bot.controls.Move(f, side_ * glm::vec3(f.z, 0, -f.x));
}

void AimAndFire::StandDown(BotContext& bot) { bot.controls.Hold("Fire", false); }
