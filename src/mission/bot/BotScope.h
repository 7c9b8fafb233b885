#pragma once
// A sniper rifle in hand and a soldier out of the hip's reach, or none found yet: it uses the rifle as
// a person would. With no one known it looks over the stage's marker with the naked eye; a figure made
// out there (or a shot heard, a hit taken) it zooms onto. In the picture it turns the cross onto him,
// a little ahead of one who walks, holds its breath once the cross is on him, fires, lets the breath
// go. After a long look with no one found it leaves the body to walk on for a while; a soldier who
// keeps behind his cover it leaves to the feet for a while too.
#include <vector>

#include "mission/bot/BotAim.h"
#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class BotScope : public BotSkill {
public:
    float nearest = 18;         // metres inside which the hip is quicker
    float fireCone = 0.12f;     // degrees off the aimed point within which it fires
    float holdCone = 1.5f;      // degrees off within which it holds its breath
    float zoomCone = 1.5f;      // degrees off within which it brings the picture up
    float stillBelow = 0.5f;    // metres a second its own feet may move while it fires
    float breathLeft = 0.15f;   // share of the breath bar below which it fires without holding
    double fruitless = 16;      // seconds of looking with no one found
    double walkOn = 6;          // then seconds it leaves the body to walk
    double watchPlace = 8;      // seconds it watches a known place through the scope before looking round
    double giveUpSeconds = 20;  // then seconds it leaves that soldier to the feet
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
    const KnownEnemy* Known(const BotContext& bot);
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
    struct GivenUp {
        const SceneObject* enemy;
        double at;
    };
    std::vector<GivenUp> givenUp_;
    double sweepPhase_ = 0;
    const SceneObject* settledOn_ = nullptr;
    double settleFrom_ = 0;
};
