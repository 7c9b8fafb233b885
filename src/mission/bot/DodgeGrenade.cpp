/*
 * Wants looks for a noticed grenade whose blast could reach the bot and settles on a refuge, which
 * Act then runs to while Wants keeps claiming the body. The refuge is kept from frame to frame and
 * replaced only for another grenade or one that has moved over a metre, so the bot does not waver
 * between points.
 */
#include "mission/bot/DodgeGrenade.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"

namespace {
// Height is ignored, so a grenade on a floor above or below counts as if it were level with the
// bot.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    d.y = 0;
    return glm::length(d);
}

float PathLength(const glm::vec3& from, const NavMeshPath& path) {
    float length = 0;
    glm::vec3 at = from;
    for (const glm::vec3& c : path.corners) {
        length += glm::length(c - at);
        at = c;
    }
    return length;
}
}  // namespace

// Of sixteen points on a ring just past the blast, the one with the shortest complete walk.
bool DodgeGrenade::ChooseRefuge(const BotContext& bot, const NoticedGrenade& g) {
    // With a radius of 6 and a margin of 1 the ring lies at 7 m. The mesh may pull a point
    // inwards, and it is still taken down to 6.5 m.
    const float ring = g.radius + margin;
    float best = 1e9f;
    for (int i = 0; i < 16; ++i) {
        const float a = glm::radians(22.5f * float(i));
        const glm::vec3 want = g.place + glm::vec3(std::sin(a) * ring, 0, std::cos(a) * ring);
        NavMeshHit on;
        if (!NavMesh::SamplePosition(want, on, 1.5f) || Flat(on.position, g.place) < g.radius + 0.5f * margin) continue;
        NavMeshPath path;
        if (!NavMesh::CalculatePath(bot.senses.feet, on.position, path) || path.status != NavMeshPathStatus::PathComplete)
            continue;
        const float length = PathLength(bot.senses.feet, path);
        if (length < best) {
            best = length;
            refuge_ = on.position;
        }
    }
    // An untouched best means no point passed, and the refuge keeps its earlier value.
    return best < 1e9f;
}

BotSkill::Claim DodgeGrenade::Wants(BotContext& bot) {
    if (!bot.playing) return Claim::None;
    const BotSenses& s = bot.senses;
    for (const NoticedGrenade& g : s.liveGrenades) {
        if (g.noticedAt < 0 || s.now - g.noticedAt < s.limits.reactionSeconds) continue;
        if (Flat(g.place, s.feet) >= g.radius + margin) continue;
        // Chosen again while it is still on its way.
        if (fleeing_.get() != g.grenade.get() || glm::length(g.place - fledFrom_) > 1) {
            if (!ChooseRefuge(bot, g)) continue;
            fleeing_ = g.grenade;
            fledFrom_ = g.place;
        }
        // A refuge at 6.5 m is still inside the 7 m test above, so it is this distance that ends
        // the run and frees the body.
        return Flat(refuge_, s.feet) > 0.4f ? Claim::Body : Claim::None;
    }
    return Claim::None;
}

// Runs with the sticks alone (they are view-relative, so any way round works); up from a crouch first.
void DodgeGrenade::Act(BotContext& bot) {
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Hold("Fire", false);
    c.Look(0, 0);
    // The crouch is a toggle: pressing again before it shows would put the bot back down.
    if (bot.senses.crouched && bot.frame > standFrame_ + 30) {
        standFrame_ = bot.frame;
        c.Press("Crouch");
    }
    if (!bot.navigator.GoTo(refuge_, bot.senses.feet, bot.frame, 0.3f)) return;
    c.Move(bot.senses.forward, bot.navigator.NextCorner(bot.senses.feet) - bot.senses.feet);
}
