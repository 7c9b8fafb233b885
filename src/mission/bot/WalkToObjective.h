#pragma once
// With no soldier in sight: turns to the last place it knows a soldier at (seen, heard or shot from) and
// goes there; when it knows of none, walks the level's route to the next objective over the
// navigation mesh, facing where it goes. Past the route's end with nothing found it walks the route back
// and out again, as a person retraces the way looking for what is left.
#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class WalkToObjective : public BotSkill {
public:
    float waypointReach = 1.5f;  // metres
    float huntDistance = 1.5f;   // metres short of a soldier's last place
    float huntSeconds = 15;      // longest it follows one trace before giving it up
    int routeIndex = 0;

    const char* Name() const override { return "walk to the next objective"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    bool Hunt(BotContext& bot, glm::vec3& goal, float& arrive);
    bool NextWaypoint(BotContext& bot, glm::vec3& goal);
    void Walk(BotContext& bot, const glm::vec3& goal, float arrive);
    int standFrame_ = -1000000;
    int step_ = 1;  // along the route (1) or back (-1)
    const SceneObject* hunted_ = nullptr;
    double huntStart_ = 0;
};
