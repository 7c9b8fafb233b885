#pragma once
// Stands, turns the view onto the nearest soldier in sight and fires at his head once the crosshair is
// on the point its aim error gives, but not before it has had him in view for its reaction time; an
// empty magazine is reloaded where it stands. Firing a while with nothing landing, it steps aside.
#include "mission/bot/BotAim.h"
#include "mission/bot/BotSkill.h"

class AimAndFire : public BotSkill {
public:
    float fireCone = 0.15f;  // degrees off the aimed point within which it fires: the aim error decides

    const char* Name() const override { return "aim and fire"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    void StepAsideWhenNothingLands(BotContext& bot, const SeenEnemy& target);
    BotAim aim_;
    int markHealth_ = 0;
    double progressAt_ = 0, stepUntil_ = -1;
    float side_ = 1;
    const SceneObject* mark_ = nullptr;
    int magazine_ = -1;
    double drawnAt_ = -1;
};
