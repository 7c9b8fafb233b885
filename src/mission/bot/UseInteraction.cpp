/*
 * Claims the body while the interact button shows and for holdFrames after the last successful
 * click, letting go of the controls each frame; a button that stays up is clicked again, which
 * renews that wait.
 */
#include "mission/bot/UseInteraction.h"

#include "platform/core/SceneManager.h"

namespace {
constexpr const char* kInteract = "/HUD/Canvas/InteractButton";

bool Shown(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    return o && o->activeInHierarchy();
}
}  // namespace

BotSkill::Claim UseInteraction::Wants(BotContext& bot) {
    if (!bot.playing) return Claim::None;
    return Shown(kInteract) || bot.frame < pressedFrame_ + holdFrames ? Claim::Body : Claim::None;
}

void UseInteraction::Act(BotContext& bot) {
    bot.controls.LetGo();
    if (Shown(kInteract) && bot.controls.Click(kInteract)) pressedFrame_ = bot.frame;
}
