#pragma once
// Picks one of the level's covers that the threat cannot see into and walks there facing the threat,
// crouching once inside. Shared by the skills that need a moment out of the fire.
#include <glm/glm.hpp>

#include "mission/bot/BotSkill.h"
#include "platform/core/Object.h"

class Cover;

class CoverSeeker {
public:
    float searchRadius = 14;  // metres around the bot
    float arrive = 0.5f;

    // Chooses a cover hidden from `threat`; false when none is near.
    bool Choose(BotContext& bot, const glm::vec3& threat);
    // Walks to the chosen cover; true once inside it, crouched.
    bool Approach(BotContext& bot);
    // Lets the cover go; whoever walks on stands up.
    void Leave(BotContext& bot);
    bool HasCover() const { return chosen_.get() != nullptr; }
    // Standing in the chosen cover's spot.
    bool Arrived(const BotContext& bot) const;
    // Ducks or stands (the crouch is a toggle and takes a moment to show: one press, then wait).
    void Stance(BotContext& bot, bool crouch);
    // Whether someone at `from` could see the bot crouched in its spot.
    bool ExposedTo(const BotContext& bot, const glm::vec3& from) const;

private:
    Ref<Cover> chosen_;
    glm::vec3 spot_{0};
    glm::vec3 threat_{0};
    int crouchFrame_ = -1000000;
};
