#pragma once
// Two or more enemies in sight standing close together, at throwing range: turns onto the middle of
// the group, lifts the view for the arc, holds the throw a moment and lets go.
#include <glm/glm.hpp>

#include "mission/bot/BotSkill.h"

class ThrowGrenade : public BotSkill {
public:
    float groupRadius = 4;       // metres between an enemy and the group's first
    float nearest = 7, farthest = 24;
    float throwSpeed = 15;       // metres a second the arc is worked out for
    int holdFrames = 20;         // the throw held before release
    int spacing = 480;           // frames between two throws

    const char* Name() const override { return "throw grenade"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    bool FindGroup(const BotContext& bot, glm::vec3& centre) const;
    glm::vec3 aimAt_{0};
    int startFrame_ = -1;  // -1 while not throwing
    int heldFrame_ = -1;
    int doneFrame_ = -1000000;
};
