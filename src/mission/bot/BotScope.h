#pragma once
// A sniper rifle in hand and a soldier out of the hip's reach, or none found yet: it looks through the
// scope as a person would. Zooms in, turns the picture onto the soldier it sees (a little ahead of one
// who walks), holds its breath when the cross is on him, fires, lets the breath go. With no one in
// the picture it sweeps where the soldiers were last known, or across the stage's marker; after a
// long sweep with nothing found it lets the body walk on for a while.
#include "mission/bot/BotAim.h"
#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class BotScope : public BotSkill {
public:
    float nearest = 18;         // metres inside which the hip is quicker
    float fireCone = 0.12f;     // degrees off the aimed point within which it fires
    float holdCone = 1.5f;      // degrees off within which it holds its breath
    float breathLeft = 0.15f;   // share of the breath bar below which it lets go and fires anyway
    double fruitless = 12;      // seconds of sweeping with no one found
    double walkOn = 8;          // then seconds it leaves the body to walk
    float sweepHalf = 35;       // degrees either side of the marker's bearing

    const char* Name() const override { return "scope"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    bool Zoomed(BotContext& bot);
    glm::vec3 Lead(const BotContext& bot, const SeenEnemy& target);
    void Shoot(BotContext& bot, const SeenEnemy& target);
    void Sweep(BotContext& bot);
    bool SweepCentre(const BotContext& bot, glm::vec3& at) const;
    float BreathBar() const;
    BotAim aim_;
    SceneObject* mark_ = nullptr;
    glm::vec3 markFeet_{0}, markVelocity_{0};
    double markSeenAt_ = -1;
    int magazine_ = -1;
    double drawnAt_ = 0;
    double searchingSince_ = -1;
    double restUntil_ = -1;
    double sweepPhase_ = 0;
};
