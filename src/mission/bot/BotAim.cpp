/*
 * Moves a mark by a normally distributed error held until Redraw, so the aim doesn't jitter
 * between frames; its size in metres is worked out anew on each call from distance, speed and
 * magnification.
 */
#include "mission/bot/BotAim.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "mission/bot/BotSkill.h"
#include "platform/core/RandomStream.h"

namespace {
RandomStream& Rng() {
    static RandomStream r(0xB07A1u);
    return r;
}
}  // namespace

float BotAim::Spread(const BotContext& bot, float distance) {
    const BotProfile& p = bot.senses.limits;
    return p.aimErrorBase + p.aimErrorPerMetre * distance + p.aimErrorMoving * bot.senses.speed;
}

glm::vec3 BotAim::Point(const BotContext& bot, const glm::vec3& mark, float distance, float magnification) {
    if (!drawn_) {
        std::normal_distribution<float> normal(0.f, 1.f);
        error_.x = normal(Rng().engine());
        error_.y = normal(Rng().engine());
        drawn_ = true;
    }
    const glm::vec3 d = mark - bot.senses.eye;
    const float length = glm::length(d);
    if (length < 1e-3f) return mark;
    const glm::vec3 along = d / length;
    glm::vec3 right = glm::cross(along, glm::vec3(0, 1, 0));
    // Looking straight up or down the cross product vanishes and can't be normalized, so world x
    // stands in.
    right = glm::length(right) < 1e-4f ? glm::vec3(1, 0, 0) : glm::normalize(right);
    const glm::vec3 up = glm::cross(right, along);
    // Standing 20 m off, unmagnified, the default limits give 0.65 degrees, about 0.23 m per
    // standard deviation.
    const float off = length * std::tan(glm::radians(Spread(bot, distance) / std::max(1.f, magnification)));
    return mark + (right * error_.x + up * error_.y) * off;
}
