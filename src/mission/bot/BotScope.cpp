#include "mission/bot/BotScope.h"

#include <algorithm>
#include <cmath>

#include "damage/CharacterDamage.h"
#include "mission/GameplayManager.h"
#include "mission/Level.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiGraphic.h"
#include "weapons/ScopeOverlay.h"
#include "weapons/SniperScope.h"

namespace {
constexpr double kRedrawSeconds = 0.6;  // a held aim wanders this often
constexpr int kZoomFrames = 40;         // between presses of the zoom toggle
}  // namespace

BotSkill::Claim BotScope::Wants(BotContext& bot) {
    if (!bot.playing || !bot.senses.sniper || !bot.senses.limits.usesScope) return Claim::None;
    const SeenEnemy* target = bot.senses.Target();
    if (target && target->distance < nearest) return Claim::None;
    if (target) return target->distance <= bot.senses.limits.scopedFireRange ? Claim::Body : Claim::None;
    return bot.senses.now >= restUntil_ ? Claim::Body : Claim::None;
}

void BotScope::Act(BotContext& bot) {
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    if (bot.senses.magazine == 0) {
        c.Hold(SniperScope::kHoldButton, false);
        c.Press("Reload");
        return;
    }
    if (!Zoomed(bot)) return;
    c.maxTurn = std::min(c.maxTurn, bot.senses.limits.scopeTurnRate / bot.senses.limits.turnRate * c.maxTurn);
    if (const SeenEnemy* target = bot.senses.Target()) {
        searchingSince_ = -1;
        Shoot(bot, *target);
        return;
    }
    c.Hold(SniperScope::kHoldButton, false);
    c.Hold("Fire", false);
    if (searchingSince_ < 0) searchingSince_ = bot.senses.now;
    if (bot.senses.now - searchingSince_ > fruitless) {
        // Nothing in the picture for long: look up and walk on a while.
        searchingSince_ = -1;
        restUntil_ = bot.senses.now + walkOn;
        if (c.Press("Zoom")) return;
    }
    Sweep(bot);
}

// Zoom is a toggle on the touch controls: pressed while the picture is not up, not again too soon.
bool BotScope::Zoomed(BotContext& bot) {
    if (bot.senses.Scoped()) return true;
    if (bot.frame - bot.controls.LastPressed("Zoom") > kZoomFrames) bot.controls.Press("Zoom");
    return false;
}

// Where he will be when the round arrives, as far as a person reads a walk: none for a runner.
glm::vec3 BotScope::Lead(const BotContext& bot, const SeenEnemy& target) {
    const double now = bot.senses.now;
    if (target.enemy != mark_) {
        mark_ = target.enemy;
        markVelocity_ = glm::vec3(0);
    } else if (now - markSeenAt_ > 1e-3) {
        const glm::vec3 v = (target.feet - markFeet_) / float(now - markSeenAt_);
        markVelocity_ = glm::mix(markVelocity_, v, 0.2f);
    }
    markFeet_ = target.feet;
    markSeenAt_ = now;
    const float speed = glm::length(glm::vec3(markVelocity_.x, 0, markVelocity_.z));
    if (speed > bot.senses.limits.leadSpeed) return target.aimAt;
    return target.aimAt + glm::vec3(markVelocity_.x, 0, markVelocity_.z) * bot.senses.limits.leadSeconds;
}

void BotScope::Shoot(BotContext& bot, const SeenEnemy& target) {
    BotControls& c = bot.controls;
    const glm::vec3 mark = Lead(bot, target);
    if (target.enemy != mark_ || bot.senses.magazine != magazine_ || bot.senses.now - drawnAt_ > kRedrawSeconds) {
        magazine_ = bot.senses.magazine;
        drawnAt_ = bot.senses.now;
        aim_.Redraw();
    }
    // Magnified, a far man is aimed at as well as a near one with the naked eye.
    const float apparent = target.distance / std::max(1.f, bot.senses.zoom);
    float yawError = 0, pitchError = 0;
    c.Steer(bot.senses.eye, bot.senses.forward, aim_.Point(bot, mark, apparent), yawError, pitchError);
    const float off = std::max(std::abs(yawError), std::abs(pitchError));
    const float breath = BreathBar();
    const bool steady = c.Held(SniperScope::kHoldButton);
    c.Hold(SniperScope::kHoldButton, off < holdCone && breath > 0.02f);
    const bool ready = target.sightedFor >= bot.senses.limits.reactionSeconds;
    const bool fire = ready && off < fireCone && (steady || breath < breathLeft);
    c.Hold("Fire", fire);
}

void BotScope::Sweep(BotContext& bot) {
    glm::vec3 centre;
    if (!SweepCentre(bot, centre)) centre = bot.senses.eye + bot.senses.forward * 50.f;
    const glm::vec3 d = centre - bot.senses.eye;
    const float distance = std::max(1.f, glm::length(d));
    sweepPhase_ += bot.senses.limits.scanRate / std::max(1.f, sweepHalf) * 0.0167;
    const float yaw = glm::radians(sweepHalf * float(std::sin(sweepPhase_)));
    const glm::vec3 flat = glm::normalize(glm::vec3(d.x, 0, d.z) + glm::vec3(1e-4f, 0, 0));
    const glm::vec3 turned(flat.x * std::cos(yaw) + flat.z * std::sin(yaw), 0, -flat.x * std::sin(yaw) + flat.z * std::cos(yaw));
    const glm::vec3 at = bot.senses.eye + turned * distance + glm::vec3(0, d.y + 1.2f, 0);
    float yawError = 0, pitchError = 0;
    bot.controls.Steer(bot.senses.eye, bot.senses.forward, at, yawError, pitchError);
}

// The freshest place a soldier was known at, or the stage's marker.
bool BotScope::SweepCentre(const BotContext& bot, glm::vec3& at) const {
    if (const KnownEnemy* k = bot.senses.Remembered()) {
        at = k->place;
        return true;
    }
    Level* level = bot.mission ? bot.mission->GetCurrentLevel() : nullptr;
    if (!level || level->objectivesIndex < 0 || level->objectivesIndex >= static_cast<int>(level->miniObjectives.size()))
        return false;
    Transform* marker = level->miniObjectives[level->objectivesIndex].markerTarget.get();
    if (!marker) return false;
    at = marker->position();
    return true;
}

// The bar under the scope's picture, as the player sees it.
float BotScope::BreathBar() const {
    SceneObject* overlay = ScopeOverlay::Current();
    Transform* bar = overlay ? overlay->transform().Find(SniperScope::kBreathBar) : nullptr;
    Image* image = bar ? bar->gameObject().GetComponent<Image>() : nullptr;
    return image ? image->fillAmount : 1.f;
}

void BotScope::StandDown(BotContext& bot) {
    bot.controls.Hold(SniperScope::kHoldButton, false);
    bot.controls.Hold("Fire", false);
    // Out of the picture before walking or fighting at the hip.
    if (bot.senses.Scoped() && bot.frame - bot.controls.LastPressed("Zoom") > kZoomFrames) bot.controls.Press("Zoom");
    searchingSince_ = -1;
}
