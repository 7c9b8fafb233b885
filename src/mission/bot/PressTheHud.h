#pragma once
// Answers the panels that end or interrupt a mission with their own buttons (a tutorial panel once it
// has been read for a moment), and takes the pistol when the mission hands out a knife as primary.
#include "mission/bot/BotSkill.h"

class PressTheHud : public BotSkill {
public:
    const char* Name() const override { return "press the HUD"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    void ReadTutorial(BotContext& bot);
    static constexpr int kReadingFrames = 40;
    bool pistolTaken_ = false;
    SceneObject* tutorialShown_ = nullptr;
    int tutorialSince_ = 0;
    GameplayManager* mission_ = nullptr;
};
