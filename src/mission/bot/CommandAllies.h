#pragma once
// Orders the allies through the HUD's command buttons, as a person taps them: soon after the start it
// picks each ally in turn and tells it to follow.
#include "mission/bot/BotSkill.h"

class CommandAllies : public BotSkill {
public:
    int afterFrames = 120;  // from the first frame in play: the allies are up and have found the player

    const char* Name() const override { return "command allies"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    int firstFrame_ = -1;
    int step_ = 0;
};
