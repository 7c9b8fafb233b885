#pragma once
// Stands, turns the view onto the nearest enemy's head in sight and fires once the head is under the
// crosshair; an empty magazine is reloaded where it stands.
#include "mission/bot/BotSkill.h"

class AimAndFire : public BotSkill {
public:
    float fireCone = 1.5f;  // degrees off the head within which it fires at the farthest

    const char* Name() const override { return "aim and fire"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;
};
