#include "mission/bot/ReloadInCover.h"

BotSkill::Claim ReloadInCover::Wants(BotContext& bot) {
    if (!bot.playing) return Claim::None;
    if (seeker_.HasCover()) {
        // Done once the magazine shows rounds again, inside or still on the way.
        if (bot.senses.magazine > 0 || bot.frame > startFrame_ + giveUpFrames) {
            seeker_.Leave(bot);
            return Claim::None;
        }
        return Claim::Body;
    }
    if (bot.senses.magazine != 0) return Claim::None;
    const SeenEnemy* threat = bot.senses.Target();
    reloadPressed_ = false;
    startFrame_ = bot.frame;
    if (threat && seeker_.Choose(bot, threat->aimAt)) return Claim::Body;
    // Nowhere to hide, or no one to hide from: reload where it stands, pressing again if it did not take.
    return bot.frame >= pressFrame_ + 60 ? Claim::Reflex : Claim::None;
}

void ReloadInCover::Act(BotContext& bot) {
    if (!reloadPressed_ && bot.controls.Press("Reload")) {
        reloadPressed_ = true;
        pressFrame_ = bot.frame;
    }
    if (seeker_.HasCover()) seeker_.Approach(bot);
}

void ReloadInCover::StandDown(BotContext& bot) { seeker_.Leave(bot); }
