#pragma once
// Answers the panels that end or interrupt a mission with their own buttons, and takes the pistol
// when the mission hands out a knife as primary.
#include "mission/bot/BotSkill.h"

class PressTheHud : public BotSkill {
public:
    const char* Name() const override { return "press the HUD"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    bool pistolTaken_ = false;
    GameplayManager* mission_ = nullptr;
};
