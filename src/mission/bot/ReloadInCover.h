#pragma once
// An empty magazine: starts the reload, and spends it behind a cover when enemies are in sight.
#include "mission/bot/CoverSeeker.h"

class ReloadInCover : public BotSkill {
public:
    int giveUpFrames = 240;

    const char* Name() const override { return "reload in cover"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    CoverSeeker seeker_;
    int startFrame_ = -1;
    bool reloadPressed_ = false;
    int pressFrame_ = -1000000;
};
