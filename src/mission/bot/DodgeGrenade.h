#pragma once
// A grenade noticed within its blast's reach of the bot (landed, or still coming): once the reaction time has passed, it runs out of
// the blast by the shortest way the navigation mesh allows, the view staying where it was, and is
// back to the fight once clear or when the grenade has gone off.
#include <glm/glm.hpp>

#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class DodgeGrenade : public BotSkill {
public:
    float margin = 1;  // metres beyond the blast's radius that count as clear (a body is not a point)

    const char* Name() const override { return "dodge grenade"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;

private:
    // The nearest point clear of the blast reached over the mesh; false when none is found.
    bool ChooseRefuge(const BotContext& bot, const NoticedGrenade& g);
    Ref<SceneObject> fleeing_;
    glm::vec3 refuge_{0}, fledFrom_{0};
    int standFrame_ = -1000000;
};
