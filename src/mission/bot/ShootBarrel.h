#pragma once
// A fuel drum in sight with an enemy standing beside it, far enough from the player: shoots the drum
// rather than the man, so the blast takes him (and whoever stands with him).
#include <vector>

#include "mission/bot/BotAim.h"
#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class Barrel;

class ShootBarrel : public BotSkill {
public:
    float blastReach = 4;          // metres from the drum an enemy counts as beside it
    float nearest = 9, farthest = 40;
    float fireCone = 1.5f;         // degrees off the drum within which it fires

    const char* Name() const override { return "shoot barrel"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    Barrel* Pick(const BotContext& bot, glm::vec3& aimAt) const;
    glm::vec3 aimAt_{0};
    BotAim aim_;
    std::vector<Ref<Barrel>> barrels_;
    int foundFrame_ = -1000000;
    int magazine_ = -1;
};
