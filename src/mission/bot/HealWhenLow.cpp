/*
 * Presses Health as a reflex while health is above zero but under the threshold, at most once per
 * spacing frames.
 */
#include "mission/bot/HealWhenLow.h"

BotSkill::Claim HealWhenLow::Wants(BotContext& bot) {
    if (!bot.playing || bot.senses.healthShare >= below || bot.senses.healthShare <= 0) return Claim::None;
    if (bot.frame < usedFrame_ + spacing) return Claim::None;
    return Claim::Reflex;
}

void HealWhenLow::Act(BotContext& bot) {
    usedFrame_ = bot.frame;
    bot.controls.Press("Health");
}
