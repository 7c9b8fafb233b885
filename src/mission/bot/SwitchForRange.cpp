/*
 * Wants does all the work here and claims nothing: it notes when a target was last close, and
 * clicks the pistol or the primary on the HUD accordingly.
 */
#include "mission/bot/SwitchForRange.h"

#include "platform/core/SceneManager.h"

namespace {
constexpr const char* kPistol = "/HUD/Canvas/SecondaryWeapon";
constexpr const char* kPrimary = "/HUD/Canvas/PrimaryWeapon";

bool Shown(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    return o && o->activeInHierarchy();
}
}  // namespace

// Its presses are clicks on the HUD, made while it answers: it never takes the body.
BotSkill::Claim SwitchForRange::Wants(BotContext& bot) {
    if (bot.mission != mission_) {
        mission_ = bot.mission;
        onPistol_ = false;
        closeAt_ = -1;
    }
    if (!bot.playing) return Claim::None;
    const SeenEnemy* target = bot.senses.Target();
    if (target && target->distance < close) closeAt_ = bot.senses.now;
    // A target last close at 10 s counts as near until 15 s, which stops the guns swapping back
    // and forth at the edge of the range.
    const bool near = closeAt_ >= 0 && bot.senses.now - closeAt_ < clearSeconds;
    if (bot.senses.sniper && near && Shown(kPistol) && bot.controls.Click(kPistol)) onPistol_ = true;
    // Only a pistol taken by this skill is put away again.
    if (onPistol_ && !near && !bot.senses.sniper && Shown(kPrimary) && bot.controls.Click(kPrimary)) onPistol_ = false;
    return Claim::None;
}
