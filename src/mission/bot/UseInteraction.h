#pragma once
// Uses the interaction spot the player stands in (a door, a weapon, a bomb site) by pressing the HUD's
// interact button when it shows, then stands still while the interaction plays out.
#include "mission/bot/BotSkill.h"

class UseInteraction : public BotSkill {
public:
    int holdFrames = 240;  // long enough for a charge to be planted

    const char* Name() const override { return "use interaction"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    int pressedFrame_ = -1000000;
};
