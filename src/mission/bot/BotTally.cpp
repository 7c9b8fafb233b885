/*
 * Keeps the running figures of one bot run and turns them into two lines of text. Begin clears
 * everything and starts the clock, and until then Frame and Hit do nothing. Frame follows the
 * mission's state, while Hit sorts each blow to an enemy by weapon and by whose it was. Once a win
 * is recorded, both leave the figures alone, so Outcome and Summary describe the run as it stood
 * at that moment.
 */
#include "mission/bot/BotTally.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "damage/CharacterBodyPartDamage.h"
#include "damage/CharacterDamage.h"
#include "mission/GameplayManager.h"
#include "mission/SecObjectiveManager.h"
#include "npc/AllyBehavior.h"
#include "platform/core/Time.h"
#include "weapons/Barrel.h"
#include "weapons/FireBehavior.h"
#include "weapons/Grenade.h"
#include "weapons/MeleeHit.h"
#include "weapons/Missile.h"
#include "weapons/MolotovShard.h"
#include "weapons/WeaponBehavior.h"

namespace {
std::string Lower(std::string s) {
    // Through unsigned char, since tolower is undefined for a negative char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The root itself counts as under itself; a null transform gives false.
bool IsUnder(const Transform* t, const SceneObject& root) {
    for (; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// What sent a hit: a thrown or set-off thing by its kind, a gun by its type.
std::string WeaponOf(const SceneObject& o) {
    if (o.GetComponent<Grenade>()) return "grenade";
    if (o.GetComponent<Barrel>()) return "barrel";
    if (o.GetComponent<Missile>()) return "rocket";
    if (o.GetComponent<MolotovShard>() || o.GetComponent<FireBehavior>()) return "fire";
    if (o.GetComponent<MeleeHit>()) return "melee";
    const WeaponBehavior* gun = o.GetComponent<WeaponBehavior>();
    // The object itself is tried first, then what hangs below it, then what it hangs from.
    if (!gun) gun = o.GetComponentInChildren<WeaponBehavior>();
    if (!gun) gun = o.GetComponentInParent<WeaponBehavior>();
    if (!gun) return "other";
    // By the weapon's own name without its model number: a knife is a knife whatever it fires like.
    std::string name = Lower(gun->gameObject().name);
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    // "Knife2" gives "knife"; a name of digits alone is empty by now and becomes "gun".
    return name.empty() ? "gun" : name;
}

// The player's own hands, guns and the grenades they threw; an ally's; anything else.
std::string WhoseIs(const SceneObject& o, SceneObject* player) {
    if (player) {
        if (IsUnder(&o.transform(), *player)) return "player";
        // A thrown object need not hang under the player, so it is matched to the weapon that
        // still refers to it.
        for (const WeaponBehavior* w : player->GetComponentsInChildren<WeaponBehavior>(true))
            if (w->spawnedThrowObject.get() == &o) return "player";
    }
    if (o.GetComponentInParent<AllyBehavior>()) return "ally";
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (CharacterDamage::IsAlly(&t->gameObject())) return "ally";
    return "other";
}

bool IsHead(const CharacterBodyPartDamage* part) { return part && Lower(part->bodyPartName) == "head"; }

// The map keeps its names sorted, giving for example "grenade 2, knife 1".
std::string Counts(const std::map<std::string, int>& m) {
    std::string s;
    for (const auto& [name, n] : m) s += (s.empty() ? "" : ", ") + name + " " + std::to_string(n);
    return s.empty() ? "none" : s;
}
}  // namespace

void BotTally::Begin(double now) {
    *this = BotTally{};
    // Must follow the reset above, which clears it.
    started_ = true;
    start_ = end_ = now;
}

void BotTally::Frame(const GameplayManager& mission, float healthShare, double now) {
    if (!started_ || over()) return;
    end_ = now;
    if (mission.isPlayerLaunched) lowest_ = std::min(lowest_, std::max(healthShare, 0.f));
    won_ = mission.levelCompleted;
    // Counts the change into failure, not each frame the failure lasts.
    if (mission.levelFailed && !lost_) ++deaths_;
    lost_ = mission.levelFailed;
    if (won_)
        if (SecObjectiveManager* objectives = mission.secObjectiveManager.get())
            stars_ = std::min(3, objectives->CompletedCount());
}

void BotTally::Hit(const CharacterDamage& target, Transform* sender, const CharacterBodyPartDamage* part,
                   SceneObject* player) {
    if (!started_ || over() || !CharacterDamage::IsEnemy(&target.gameObject())) return;
    const std::string whom = sender ? WhoseIs(sender->gameObject(), player) : "other";
    const std::string weapon = sender ? WeaponOf(sender->gameObject()) : "other";
    // One landed shot a frame: a shotgun's pellets are one shot.
    if (whom == "player" && weapon != "grenade" && hitFrame_ != Time::frameCount()) {
        hitFrame_ = Time::frameCount();
        ++hits_;
        // The first hit of the frame decides: if that pellet strikes the body and the next the
        // head, no head hit is counted.
        headHits_ += IsHead(part);
    }
    // Kills lie outside the one-a-frame check, so two enemies killed by one blast count as two.
    if (!target.isDead) return;
    ++byWeapon_[weapon];
    ++byWhom_[whom];
    if (whom == "player" && IsHead(part)) ++headShots_;
}

// Each failure but a standing one was taken back by a revive: two failures give 2 revives if the
// mission was then won, 1 if it is still lost.
std::string BotTally::Outcome(const std::string& scene, const std::string& profile) const {
    const char* result = won_ ? "won" : lost_ ? "lost" : "unfinished";
    int kills = 0;
    for (const auto& [who, n] : byWhom_) kills += n;
    char line[320];
    std::snprintf(line, sizeof line,
                  "bot (%s) %s %s in %.1f s: %d stars, lowest health %d %%, %d kills (%d by the player, %d head shots), "
                  "%d revives",
                  profile.c_str(), result, scene.c_str(), end_ - start_, stars_, int(std::lround(lowest_ * 100)), kills,
                  Kills(), headShots_, deaths_ - (lost_ ? 1 : 0));
    return line;
}

std::string BotTally::Summary() const {
    char line[200];
    std::snprintf(line, sizeof line, "bot summary: game time %.1f s, lowest health %d %%, shots fired %d, hit %d (%d on the head)",
                  end_ - start_, int(std::lround(lowest_ * 100)), shots_, hits_, headHits_);
    // Joined as strings because the lists have no fixed length to fit the buffer.
    return std::string(line) + "; kills " + std::to_string(headShots_) + " of the player's by head shots; by weapon: " + Counts(byWeapon_) + "; by whom: " + Counts(byWhom_);
}
