/*
 * Wants starts a stay, keeps the body while a cover is held and ends it by the frame clocks, while
 * Act walks there and stamps the first frame crouched inside.
 */
#include "mission/bot/TakeCover.h"

BotSkill::Claim TakeCover::Wants(BotContext& bot) {
    if (!bot.playing) return Claim::None;
    if (seeker_.HasCover()) {
        const bool overstayed = insideFrame_ >= 0 && bot.frame > insideFrame_ + stayFrames;
        if (overstayed || bot.frame > startFrame_ + giveUpFrames) {
            seeker_.Leave(bot);
            doneFrame_ = bot.frame;
            return Claim::None;
        }
        return Claim::Body;
    }
    const SeenEnemy* threat = bot.senses.Target();
    if (!threat || bot.senses.healthShare >= hurtBelow || bot.frame < doneFrame_ + restFrames) return Claim::None;
    if (!seeker_.Choose(bot, threat->aimAt)) return Claim::None;
    startFrame_ = bot.frame;
    insideFrame_ = -1;
    return Claim::Body;
}

void TakeCover::Act(BotContext& bot) {
    if (seeker_.Approach(bot) && insideFrame_ < 0) insideFrame_ = bot.frame;
}

void TakeCover::StandDown(BotContext& bot) {
    // Without this check, repeated stand-downs with no cover held would keep moving doneFrame_
    // forward and the rest would never end.
    if (!seeker_.HasCover()) return;
    seeker_.Leave(bot);
    doneFrame_ = bot.frame;
}
