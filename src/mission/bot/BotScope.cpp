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
    if (target) return target->distance <= bot.senses.FireRange() ? Claim::Body : Claim::None;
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
    c.maxTurn *= bot.senses.limits.scopeTurnRate / std::max(1.f, bot.senses.limits.turnRate) * (bot.senses.Scoped() ? 1.f : 2.f);
    if (const SeenEnemy* target = bot.senses.Target()) {
        searchingSince_ = -1;
        Shoot(bot, *target);
        return;
    }
    c.Hold(SniperScope::kHoldButton, false);
    if (searchingSince_ < 0) searchingSince_ = bot.senses.now;
    if (bot.senses.now - searchingSince_ > fruitless) {
        // No one found for long: walk on a while.
        searchingSince_ = -1;
        restUntil_ = bot.senses.now + walkOn;
        Zoom(bot, false);
        return;
    }
    if (!Watch(bot)) Sweep(bot);
}

// Zoom is a toggle on the touch controls: pressed when the picture is not as wanted, not again too soon.
void BotScope::Zoom(BotContext& bot, bool in) {
    if (bot.senses.Scoped() != in && bot.frame - bot.controls.LastPressed("Zoom") > kZoomFrames) bot.controls.Press("Zoom");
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
    const glm::vec3 aim = target.aimAt;
    const float speed = glm::length(glm::vec3(markVelocity_.x, 0, markVelocity_.z));
    if (speed > bot.senses.limits.leadSpeed) return aim;
    return aim + glm::vec3(markVelocity_.x, 0, markVelocity_.z) * bot.senses.limits.leadSeconds;
}

void BotScope::Shoot(BotContext& bot, const SeenEnemy& target) {
    BotControls& c = bot.controls;
    const glm::vec3 mark = Lead(bot, target);
    if (target.enemy != mark_ || bot.senses.magazine != magazine_ || bot.senses.now - drawnAt_ > kRedrawSeconds) {
        magazine_ = bot.senses.magazine;
        drawnAt_ = bot.senses.now;
        aim_.Redraw();
    }
    // A held breath on the same man settles the aim, as a person's does.
    if (!c.Held(SniperScope::kHoldButton) || target.enemy != settledOn_) {
        settledOn_ = target.enemy;
        settleFrom_ = bot.senses.now;
    }
    const BotProfile& p = bot.senses.limits;
    const float settled = 1 + (p.settleGain - 1) * std::clamp(float(bot.senses.now - settleFrom_) / p.settleSeconds, 0.f, 1.f);
    float yawError = 0, pitchError = 0;
    c.Steer(bot.senses.eye, bot.senses.forward, aim_.Point(bot, mark, target.distance, bot.senses.zoom * settled), yawError,
            pitchError);
    const float off = std::max(std::abs(yawError), std::abs(pitchError));
    // The picture comes up once he would be in it: zoomed too early, the scope shows only empty quay.
    if (!bot.senses.Scoped()) {
        if (off < zoomCone) Zoom(bot, true);
        return;
    }
    const float breath = BreathBar();
    const bool steady = c.Held(SniperScope::kHoldButton);
    c.Hold(SniperScope::kHoldButton, off < holdCone && breath > 0.02f);
    const bool ready = target.sightedFor >= bot.senses.limits.reactionSeconds &&
                       (target.distance < p.settleBeyond || bot.senses.now - settleFrom_ >= p.settleSeconds || breath < breathLeft);
    // A bolt-action rifle fires once a press.
    // Standing still to shoot: a rifleman on the move hits nothing at this range.
    const bool still = bot.senses.speed < stillBelow;
    if (ready && still && off < fireCone && (steady || breath < breathLeft) && bot.frame - c.LastPressed("Fire") > 6) {
        c.Press("Fire");
    }
}

// A soldier known but not in sight: the scope on the place he was, a while, looking for him there.
bool BotScope::Watch(BotContext& bot) {
    const KnownEnemy* k = Known(bot);
    if (!k || glm::length(k->place - bot.senses.feet) > bot.senses.FireRange()) return false;
    if (k->enemy.get() != watched_) {
        watched_ = k->enemy.get();
        watchedSince_ = bot.senses.now;
    }
    if (bot.senses.now - watchedSince_ > watchPlace) {
        // He keeps behind his cover from here: another line on him is for the feet to find.
        givenUp_.push_back({k->enemy.get(), bot.senses.now});
        watched_ = nullptr;
        return false;
    }
    float yawError = 0, pitchError = 0;
    bot.controls.Steer(bot.senses.eye, bot.senses.forward, k->place + glm::vec3(0, 1.3f, 0), yawError, pitchError);
    if (std::max(std::abs(yawError), std::abs(pitchError)) < zoomCone) Zoom(bot, true);
    return true;
}

// The freshest soldier known that it has not given up watching for a while.
const KnownEnemy* BotScope::Known(const BotContext& bot) {
    std::erase_if(givenUp_, [&](const GivenUp& g) { return bot.senses.now - g.at > giveUpSeconds; });
    for (const KnownEnemy& k : bot.senses.known)
        if (std::none_of(givenUp_.begin(), givenUp_.end(), [&](const GivenUp& g) { return g.enemy == k.enemy.get(); }))
            return &k;
    return nullptr;
}

// With the naked eye, to and fro across where the stage's marker points.
void BotScope::Sweep(BotContext& bot) {
    Zoom(bot, false);
    glm::vec3 centre;
    if (!Marker(bot, centre)) centre = bot.senses.eye + bot.senses.forward * 50.f;
    const glm::vec3 d = centre - bot.senses.eye;
    const float distance = std::max(1.f, glm::length(glm::vec3(d.x, 0, d.z)));
    sweepPhase_ += double(bot.senses.limits.scanRate) / std::max(1.f, sweepHalf) / 60.0;
    const float yaw = glm::radians(sweepHalf * float(std::sin(sweepPhase_)));
    const glm::vec3 flat = glm::vec3(d.x, 0, d.z) / distance;
    const glm::vec3 turned(flat.x * std::cos(yaw) + flat.z * std::sin(yaw), 0, -flat.x * std::sin(yaw) + flat.z * std::cos(yaw));
    float yawError = 0, pitchError = 0;
    bot.controls.Steer(bot.senses.eye, bot.senses.forward, bot.senses.eye + turned * distance, yawError, pitchError);
}

bool BotScope::Marker(const BotContext& bot, glm::vec3& at) const {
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
    // Out of the picture before walking or fighting at the hip.
    if (bot.senses.sniper) Zoom(bot, false);
    searchingSince_ = -1;
}
