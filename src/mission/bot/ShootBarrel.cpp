/*
 * Wants refreshes the list of drums, and Pick finds the nearest one worth shooting and writes its
 * aim point; Act then turns onto that point and fires. The choice is made anew on each call of
 * Wants, so the claim ends as soon as the drum explodes, is hidden or has no seen enemy beside it.
 */
#include "mission/bot/ShootBarrel.h"

#include <cmath>

#include "platform/core/SceneManager.h"
#include "weapons/Barrel.h"

namespace {
constexpr int kFindFrames = 60;
}  // namespace

Barrel* ShootBarrel::Pick(const BotContext& bot, glm::vec3& aimAt) const {
    const BotSenses& s = bot.senses;
    Barrel* best = nullptr;
    // Starts at the farthest range allowed and shrinks to the best so far, so a drum at exactly
    // that range is refused.
    float bestDistance = farthest;
    for (const Ref<Barrel>& ref : barrels_) {
        Barrel* barrel = ref.get();
        if (!barrel || barrel->exploded() || !barrel->gameObject().activeInHierarchy()) continue;
        const glm::vec3 at = barrel->transform().position() + glm::vec3(0, 0.5f, 0);
        const float distance = glm::length(at - s.eye);
        if (distance < nearest || distance >= bestDistance) continue;
        bool enemyBeside = false;
        for (const SeenEnemy& e : s.seen)
            if (glm::length(e.feet - barrel->transform().position()) < blastReach) enemyBeside = true;
        // The sight test comes last, for drums that passed the cheaper checks.
        if (!enemyBeside || !s.CanSee(s.eye, at, barrel->gameObject())) continue;
        best = barrel;
        bestDistance = distance;
        aimAt = at;
    }
    return best;
}

BotSkill::Claim ShootBarrel::Wants(BotContext& bot) {
    if (!bot.playing || bot.senses.seen.empty()) return Claim::None;
    // The level's drums are looked up now and then, not every frame.
    if (bot.frame - foundFrame_ >= kFindFrames) {
        // Drums may vanish between two lookups; Pick skips the references that have become null.
        foundFrame_ = bot.frame;
        barrels_.clear();
        for (Barrel* barrel : SceneManager::FindObjectsOfType<Barrel>()) barrels_.emplace_back(barrel);
    }
    return Pick(bot, aimAt_) ? Claim::Body : Claim::None;
}

void ShootBarrel::Act(BotContext& bot) {
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    // A changed count means a shot or a reload, and only then is the aim drawn again, so it is not
    // redrawn on every frame.
    if (bot.senses.magazine != magazine_) {
        magazine_ = bot.senses.magazine;
        aim_.Redraw();
    }
    float yawError = 0, pitchError = 0;
    c.Steer(bot.senses.eye, bot.senses.forward, aim_.Point(bot, aimAt_, glm::length(aimAt_ - bot.senses.eye)), yawError,
            pitchError);
    bool fire = std::abs(yawError) < fireCone && std::abs(pitchError) < fireCone;
    // An empty magazine overrides a good aim: the trigger is let go while the reload is asked for.
    if (bot.senses.magazine == 0) {
        fire = false;
        c.Press("Reload");
    }
    c.Hold("Fire", fire);
}

// Fire is a held button, so it has to be released when the skill loses the body.
void ShootBarrel::StandDown(BotContext& bot) { bot.controls.Hold("Fire", false); }
