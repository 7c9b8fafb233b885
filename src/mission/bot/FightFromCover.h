#pragma once
// A fight with more than one soldier: goes to a cover near it that the nearest soldier cannot see into,
// then fights from it as a person does: ducks on arriving and to reload, stands up to look and shoot
// (the aiming itself is AimAndFire's). It leaves when the cover is seen into from where a soldier
// stands, when it has seen no one for a while, or when nobody is left that it knows of.
#include "mission/bot/CoverSeeker.h"

class FightFromCover : public BotSkill {
public:
    int crowd = 2;              // soldiers known within `near` metres before it looks for a cover
    float near = 25;
    float closest = 7;          // metres: a soldier nearer than this is fought where it stands
    double quietSeconds = 4;    // in the cover seeing no one, before it goes after them
    double longestSeconds = 30; // in one cover
    double reachSeconds = 6;    // on the way to it before giving it up
    double restSeconds = 6;     // after leaving, before it takes another

    const char* Name() const override { return "fight from cover"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    bool Start(BotContext& bot);
    bool Done(const BotContext& bot) const;
    void Leave(BotContext& bot);
    CoverSeeker seeker_;
    double since_ = 0, lastSeen_ = 0, left_ = -1e9;
    bool peek_ = false;
};
