#include "mission/bot/ThrowGrenade.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kGravity = 9.81f;
constexpr int kAimFrames = 45;  // longest it turns before giving up
}  // namespace

bool ThrowGrenade::FindGroup(const BotContext& bot, glm::vec3& centre) const {
    const auto& seen = bot.senses.seen;
    for (const SeenEnemy& first : seen) {
        if (first.distance < nearest || first.distance > farthest) continue;
        glm::vec3 sum(0);
        int count = 0;
        for (const SeenEnemy& other : seen)
            if (glm::length(other.feet - first.feet) < groupRadius) {
                sum += other.feet;
                ++count;
            }
        if (count >= 2) {
            centre = sum / float(count);
            return true;
        }
    }
    return false;
}

BotSkill::Claim ThrowGrenade::Wants(BotContext& bot) {
    if (!bot.playing) return Claim::None;
    if (startFrame_ >= 0) return Claim::Body;
    if (bot.senses.grenades <= 0 || bot.frame < doneFrame_ + spacing) return Claim::None;
    glm::vec3 centre;
    if (!FindGroup(bot, centre)) return Claim::None;
    // The view is lifted above the group by the angle of the flatter of the two arcs that reach it.
    const glm::vec3 flat(centre.x - bot.senses.eye.x, 0, centre.z - bot.senses.eye.z);
    const float range = glm::length(flat);
    const float s = std::clamp(kGravity * range / (throwSpeed * throwSpeed), 0.f, 1.f);
    const float lift = 0.5f * std::asin(s);
    aimAt_ = bot.senses.eye + flat + glm::vec3(0, std::tan(lift) * range, 0);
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
    float yaw = 0, pitch = 0;
    c.Steer(bot.senses.eye, bot.senses.forward, aimAt_, yaw, pitch);
    if (heldFrame_ < 0) {
        if (std::abs(yaw) < 2 && std::abs(pitch) < 2) {
            c.Hold("Throw Grenade", true);
            heldFrame_ = bot.frame;
        } else if (bot.frame > startFrame_ + kAimFrames) {
            StandDown(bot);
        }
        return;
    }
    if (bot.frame >= heldFrame_ + holdFrames) StandDown(bot);
}

void ThrowGrenade::StandDown(BotContext& bot) {
    if (startFrame_ < 0) return;
    bot.controls.Hold("Throw Grenade", false);
    startFrame_ = -1;
    heldFrame_ = -1;
    doneFrame_ = bot.frame;
}
