#pragma once
// With no enemy in sight: goes after the nearest enemy still alive, and when none is left walks the
// level's route to the next objective, over the navigation mesh, facing where it goes.
#include "mission/bot/BotSkill.h"

class WalkToObjective : public BotSkill {
public:
    float waypointReach = 1.5f;  // metres
    float huntDistance = 1.5f;   // metres short of an enemy out of sight
    int routeIndex = 0;

    const char* Name() const override { return "walk to the next objective"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    bool NextGoal(BotContext& bot, glm::vec3& goal, float& arrive);
    int standFrame_ = -1000000;
};
