#include "mission/bot/PressTheHud.h"

#include "platform/core/SceneManager.h"

namespace {
bool Shown(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    return o && o->activeInHierarchy();
}

constexpr const char* kRevive = "/HUD/Panels/PlayerDeath/Revive";
constexpr const char* kContinue = "/HUD/Panels/MissionObjectives/Continue";
constexpr const char* kPistol = "/HUD/Canvas/SecondaryWeapon";
}  // namespace

BotSkill::Claim PressTheHud::Wants(BotContext& bot) {
    if (bot.mission != mission_) {
        mission_ = bot.mission;
        pistolTaken_ = false;
    }
    return Claim::Reflex;
}

void PressTheHud::Act(BotContext& bot) {
    if (Shown(kRevive)) bot.controls.Click(kRevive);
    if (Shown(kContinue)) bot.controls.Click(kContinue);
    // The first missions hand out a knife as primary: the pistol is what reaches.
    if (bot.playing && !pistolTaken_ && Shown(kPistol)) pistolTaken_ = bot.controls.Click(kPistol);
}
