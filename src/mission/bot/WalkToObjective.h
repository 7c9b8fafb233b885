#pragma once
// With no soldier in sight: turns to the last place it knows a soldier at (seen, heard or shot from) and
// goes there; when it knows of none, walks the level's route to the next objective over the
// navigation mesh, facing where it goes. Past the route's end it heads for the HUD's objective marker, as
// a person follows it; with that reached and nothing found it walks the route back and out again,
// retracing the way looking for what is left. A new stage sends it forward again.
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
    bool StageMarker(BotContext& bot, glm::vec3& goal) const;
    void Walk(BotContext& bot, const glm::vec3& goal, float arrive);
    int standFrame_ = -1000000;
    int step_ = 1;  // along the route (1) or back (-1)
    int stage_ = -1;  // the stage it last walked for
    const SceneObject* hunted_ = nullptr;
    double huntStart_ = 0;
};
