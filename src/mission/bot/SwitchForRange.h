#pragma once
// The sniper rifle is slow at arm's length: with a soldier in sight close by it takes the pistol from
// the HUD, and once no one has been close for a while it takes the rifle back up, as a person does.
#include "mission/bot/BotSkill.h"

class SwitchForRange : public BotSkill {
public:
    float close = 14;          // metres within which the pistol is quicker
    double clearSeconds = 5;   // no one that close for this long: the rifle again

    const char* Name() const override { return "switch for range"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext&) override {}

private:
    bool onPistol_ = false;  // it put the rifle away for the pistol
    double closeAt_ = -1;
    GameplayManager* mission_ = nullptr;
};
