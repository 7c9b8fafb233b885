#pragma once
// Answers the panels that end or interrupt a mission with their own buttons (a tutorial panel once it
// has been read for a moment), takes the pistol when the mission hands out a knife as primary, and goes
// back to the primary once the pistol has no rounds left.
#include "mission/bot/BotSkill.h"

class PressTheHud : public BotSkill {
public:
    const char* Name() const override { return "press the HUD"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    void ReadTutorial(BotContext& bot);
    void PutAwayDryGun(BotContext& bot);
    static constexpr double kDrySeconds = 5;  // longer than any reload
    double emptySince_ = -1;
    static constexpr int kReadingFrames = 40;
    bool pistolTaken_ = false;
    bool dry_ = false;
    SceneObject* tutorialShown_ = nullptr;
    int tutorialSince_ = 0;
    GameplayManager* mission_ = nullptr;
};
