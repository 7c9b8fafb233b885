#include "mission/bot/ThrowGrenade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "weapons/DrawProjection.h"

namespace {
constexpr int kAimFrames = 45;   // longest it turns onto the group before giving up
constexpr int kHealFrames = 150;  // a medical kit takes the hands 2 s from its press

glm::vec3 Flat(const glm::vec3& v) { return glm::vec3(v.x, 0, v.z); }
}  // namespace

// Soldiers it knows of just now (in sight, or heard a moment ago behind a cover): a grenade needs no line.
bool ThrowGrenade::FindGroup(const BotContext& bot, glm::vec3& centre) const {
    std::vector<glm::vec3> fresh;
    for (const KnownEnemy& k : bot.senses.known)
        if (bot.senses.now - k.knownAt < freshSeconds) fresh.push_back(k.place);
    for (const glm::vec3& first : fresh) {
        const float distance = glm::length(first - bot.senses.feet);
        if (distance < nearest || distance > farthest) continue;
        glm::vec3 sum(0);
        int count = 0;
        for (const glm::vec3& other : fresh)
            if (glm::length(other - first) < groupRadius) {
                sum += other;
                ++count;
            }
        if (count >= 2) {
            centre = sum / float(count);
            return true;
        }
    }
    return false;
}

// The far end of the preview line: where the throw held now would come down.
bool ThrowGrenade::Landing(const BotContext& bot, glm::vec3& at) {
    if (!preview_ && bot.senses.player) preview_ = bot.senses.player->GetComponentInChildren<DrawProjection>(true);
    DrawProjection* preview = preview_.get();
    auto* line = preview ? preview->GetComponent<LineRenderer>() : nullptr;
    // A line needs two points to have a far end, and a hidden preview may hold an old one.
    if (!line || line->positions.size() < 2 || !preview->gameObject().activeInHierarchy()) return false;
    at = line->positions.back();
    return true;
}

BotSkill::Claim ThrowGrenade::Wants(BotContext& bot) {
    if (!bot.playing) return Claim::None;
    if (startFrame_ >= 0) return Claim::Body;
    if (bot.senses.grenades <= 0 || bot.frame < doneFrame_ + spacing) return Claim::None;
    // A medical kit takes the hands for a moment: the throw waits for it.
    if (bot.frame < bot.controls.LastPressed("Health") + kHealFrames) return Claim::None;
    if (!FindGroup(bot, centre_)) return Claim::None;
    startFrame_ = bot.frame;
    heldFrame_ = -1;
    return Claim::Body;
}

void ThrowGrenade::Act(BotContext& bot) {
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Hold("Fire", false);
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    if (releasedFrame_ >= 0) {
        // The grenade leaves the hand a moment after the release, along the view of that moment.
        c.Axis("Mouse X", 0);
        c.Axis("Mouse Y", 0);
        if (bot.frame > releasedFrame_ + settleFrames) StandDown(bot);
        return;
    }
    if (heldFrame_ < 0) {
        // Level with the eyes first; the preview line does the rest.
        float yaw = 0, pitch = 0;
        c.Steer(bot.senses.eye, bot.senses.forward, glm::vec3(centre_.x, bot.senses.eye.y, centre_.z), yaw, pitch);
        if (std::abs(yaw) < 3) {
            c.Hold("Throw Grenade", true);
            heldFrame_ = bot.frame;
        } else if (bot.frame > startFrame_ + kAimFrames) {
            StandDown(bot);
        }
        return;
    }
    glm::vec3 landing;
    if (!Landing(bot, landing)) {
        c.Axis("Mouse X", 0);
        c.Axis("Mouse Y", 0);
        if (bot.frame > heldFrame_ + holdLimit) Release(bot);
        return;
    }
    const glm::vec3 toGroup = Flat(centre_ - bot.senses.eye), toLanding = Flat(landing - bot.senses.eye);
    if (glm::length(toGroup - toLanding) < landWithin || bot.frame > heldFrame_ + holdLimit) {
        Release(bot);
        return;
    }
    // Turn the landing onto the group sideways, and tilt up for a short throw or down for a long one.
    const float yaw = BotAngles::YawBetween(toLanding, toGroup);
    const float tilt = degreesPerMetre * (glm::length(toGroup) - glm::length(toLanding));
    c.Look(0.5f * yaw, 0.5f * tilt);
}

void ThrowGrenade::Release(BotContext& bot) {
    bot.controls.Hold("Throw Grenade", false);
    bot.controls.Axis("Mouse X", 0);
    bot.controls.Axis("Mouse Y", 0);
    releasedFrame_ = bot.frame;
}

void ThrowGrenade::StandDown(BotContext& bot) {
    // Being stood down while no throw is running must not restart the spacing.
    if (startFrame_ < 0) return;
    bot.controls.Hold("Throw Grenade", false);
    startFrame_ = -1;
    heldFrame_ = -1;
    releasedFrame_ = -1;
    doneFrame_ = bot.frame;
}
