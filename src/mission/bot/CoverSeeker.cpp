/*
 * Choose stores the nearest free cover hidden from the threat, and Approach, called again each
 * frame, walks to it and then crouches. Arrived and ExposedTo measure from the same stored spot,
 * which holds its old value after Leave, so HasCover tells whether it still counts.
 */
#include "mission/bot/CoverSeeker.h"

#include "npc/Cover.h"
#include "platform/core/Scene.h"

namespace {
// Height of a crouched player's eyes above its feet.
constexpr float kCrouchedEye = 1.0f;
}  // namespace

bool CoverSeeker::Choose(BotContext& bot, const glm::vec3& threat) {
    chosen_ = nullptr;
    threat_ = threat;
    // The limit shrinks with each cover accepted: from 14 m, one at 9 m rules out another at 11 m
    // before its line of sight is tested.
    float best = searchRadius;
    for (const Ref<Cover>& ref : bot.senses.Covers()) {
        Cover* cover = ref.get();
        if (!cover || !cover->gameObject().activeInHierarchy() || !cover->IsFree()) continue;
        glm::vec3 spot = cover->transform().position();
        // Taking the bot's own foot height makes the distance purely horizontal.
        spot.y = bot.senses.feet.y;
        const float distance = glm::length(spot - bot.senses.feet);
        if (distance >= best) continue;
        if (!bot.senses.Blocked(threat, spot + glm::vec3(0, kCrouchedEye, 0))) continue;
        best = distance;
        chosen_ = cover;
        spot_ = spot;
    }
    return HasCover();
}

bool CoverSeeker::Approach(BotContext& bot) {
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Hold("Fire", false);
    if (bot.navigator.GoTo(spot_, bot.senses.feet, bot.frame, arrive)) {
        c.Move(bot.senses.forward, bot.navigator.NextCorner(bot.senses.feet) - bot.senses.feet);
        float yaw = 0, pitch = 0;
        c.Steer(bot.senses.eye, bot.senses.forward, threat_, yaw, pitch);
        return false;
    }
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    c.Axis("Mouse X", 0);
    c.Axis("Mouse Y", 0);
    Stance(bot, true);
    return bot.senses.crouched;
}

void CoverSeeker::Stance(BotContext& bot, bool crouch) {
    // Frames are counted because the crouch shows late, and a second press would undo the first:
    // after one at frame 100, the next can come at 131.
    if (bot.senses.crouched == crouch || bot.frame <= crouchFrame_ + 30) return;
    if (bot.controls.Press("Crouch")) crouchFrame_ = bot.frame;
}

bool CoverSeeker::Arrived(const BotContext& bot) const {
    glm::vec3 d = spot_ - bot.senses.feet;
    d.y = 0;
    return HasCover() && glm::length(d) < arrive * 2;
}

bool CoverSeeker::ExposedTo(const BotContext& bot, const glm::vec3& from) const {
    return !bot.senses.Blocked(from, spot_ + glm::vec3(0, kCrouchedEye, 0));
}

void CoverSeeker::Leave(BotContext&) { chosen_ = nullptr; }
