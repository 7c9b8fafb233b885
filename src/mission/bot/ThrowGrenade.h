#pragma once
// Two or more soldiers it knows of just now (in sight or heard behind a cover) standing close together,
// at throwing range: turns onto the middle of
// the group and holds the throw, steering the preview line's landing point onto the group as a
// player does, then lets go.
#include <glm/glm.hpp>

#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class DrawProjection;

class ThrowGrenade : public BotSkill {
public:
    float groupRadius = 6;   // metres between an enemy and the group's first (the blast reaches 5 from the middle)
    double freshSeconds = 3; // how recently a soldier must have been seen or heard to count
    float nearest = 8, farthest = 19;
    float landWithin = 1.5f; // metres from the group's middle that are good enough
    float degreesPerMetre = 1.5f;  // how far the view tilts for a landing a metre off
    int holdLimit = 90;      // frames it steers the landing before it throws anyway
    int settleFrames = 90;   // frames the view keeps still after the release, until the grenade is out
    int spacing = 480;       // frames between two throws

    const char* Name() const override { return "throw grenade"; }
    Claim Wants(BotContext& bot) override;
    void Act(BotContext& bot) override;
    void StandDown(BotContext& bot) override;

private:
    bool FindGroup(const BotContext& bot, glm::vec3& centre) const;
    bool Landing(const BotContext& bot, glm::vec3& at);
    void Release(BotContext& bot);
    glm::vec3 centre_{0};
    Ref<DrawProjection> preview_;
    int startFrame_ = -1;  // -1 while not throwing
    int heldFrame_ = -1;
    int releasedFrame_ = -1;
    int doneFrame_ = -1000000;
};
