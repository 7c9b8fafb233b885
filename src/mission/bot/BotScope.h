#pragma once
// A sniper rifle in hand and a soldier out of the hip's reach, or none found yet: it uses the rifle as
// a person would. With no one known it looks over the stage's marker with the naked eye; a figure made
// out there (or a shot heard, a hit taken) it zooms onto. In the picture it turns the cross onto him,
// a little ahead of one who walks, holds its breath once the cross is on him, fires, lets the breath
// go. After a long look with no one found it leaves the body to walk on for a while.
#include "mission/bot/BotAim.h"
#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class BotScope : public BotSkill {
public:
    float nearest = 18;         // metres inside which the hip is quicker
    float fireCone = 0.12f;     // degrees off the aimed point within which it fires
    float holdCone = 1.5f;      // degrees off within which it holds its breath
    float zoomCone = 1.5f;      // degrees off within which it brings the picture up
    float breathLeft = 0.15f;   // share of the breath bar below which it fires without holding
    double fruitless = 12;      // seconds of looking with no one found
    double walkOn = 8;          // then seconds it leaves the body to walk
    double watchPlace = 4;      // seconds it watches a known place through the scope before looking round
    float sweepHalf = 30;       // degrees either side of the marker's bearing

    const char* Name() const override { return "scope"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    void Zoom(BotContext& bot, bool in);
    glm::vec3 Lead(const BotContext& bot, const SeenEnemy& target);
    void Shoot(BotContext& bot, const SeenEnemy& target);
    bool Watch(BotContext& bot);
    void Sweep(BotContext& bot);
    bool Marker(const BotContext& bot, glm::vec3& at) const;
    float BreathBar() const;
    BotAim aim_;
    SceneObject* mark_ = nullptr;
    glm::vec3 markFeet_{0}, markVelocity_{0};
    double markSeenAt_ = -1;
    int magazine_ = -1;
    double drawnAt_ = 0;
    const SceneObject* watched_ = nullptr;
    double watchedSince_ = -1;
    double searchingSince_ = -1;
    double restUntil_ = -1;
    double sweepPhase_ = 0;
};
