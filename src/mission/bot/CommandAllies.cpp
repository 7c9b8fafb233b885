#include "mission/bot/CommandAllies.h"

#include <iterator>

#include "platform/core/SceneManager.h"

namespace {
// One tap a frame: pick ally 1, follow; pick ally 2, follow.
constexpr const char* kTaps[] = {"/HUD/Canvas/AllyCommands/Ally1", "/HUD/Canvas/AllyCommands/Ally1/Commands/Follow",
                                 "/HUD/Canvas/AllyCommands/Ally2", "/HUD/Canvas/AllyCommands/Ally2/Commands/Follow"};

bool Shown(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    return o && o->activeInHierarchy();
}
}  // namespace

BotSkill::Claim CommandAllies::Wants(BotContext& bot) {
    if (!bot.playing || step_ >= static_cast<int>(std::size(kTaps))) return Claim::None;
    if (firstFrame_ < 0) firstFrame_ = bot.frame;
    return bot.frame - firstFrame_ >= afterFrames ? Claim::Reflex : Claim::None;
}

void CommandAllies::Act(BotContext& bot) {
    // A row for an ally the level does not have stays hidden, and so do its commands: passed over.
    const char* tap = kTaps[step_++];
    if (Shown(tap)) bot.controls.Click(tap);
}
