#pragma once
// Uses a medical kit when health falls below a share of the full.
#include "mission/bot/BotSkill.h"

class HealWhenLow : public BotSkill {
public:
    float below = 0.55f;   // share of full health; above half is also a secondary objective
    int spacing = 90;      // frames between two kits, for the first to show on the health

    const char* Name() const override { return "heal when low"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    int usedFrame_ = -1000000;
};
