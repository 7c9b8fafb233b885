#pragma once
// When hurt under fire, goes behind the nearest cover the shooter cannot see into and stays there
// crouched a while, long enough for a medical kit to work.
#include "mission/bot/CoverSeeker.h"

class TakeCover : public BotSkill {
public:
    float hurtBelow = 0.5f;  // share of full health
    int stayFrames = 150;    // inside the cover
    int giveUpFrames = 300;  // on the way to it
    int restFrames = 600;    // before it hides again

    const char* Name() const override { return "take cover"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    CoverSeeker seeker_;
    int startFrame_ = -1;
    int insideFrame_ = -1;
    int doneFrame_ = -1000000;
};
