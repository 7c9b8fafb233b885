#include "mission/bot/HealWhenLow.h"

BotSkill::Claim HealWhenLow::Wants(BotContext& bot) {
    if (!bot.playing || bot.senses.healthShare >= below || bot.senses.healthShare <= 0) return Claim::None;
    // One hand at a time: a throw being held is finished first.
    if (bot.frame < usedFrame_ + spacing || bot.controls.Held("Throw Grenade")) return Claim::None;
    return Claim::Reflex;
}

void HealWhenLow::Act(BotContext& bot) {
    usedFrame_ = bot.frame;
    bot.controls.Press("Health");
}
