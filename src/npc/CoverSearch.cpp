/*
 * Turns a physics query for cover boxes into one chosen cover transform, or null. The public
 * searches gather their candidates through InRange, drop those whose tag says taken, and then
 * apply their own distance and angle rules. No state is kept and nothing is reserved here: a
 * returned cover stays free until a character enters its trigger. The angle helpers serve both the
 * flank test and the retreat pose.
 */
#include "npc/CoverSearch.h"

#include <algorithm>
#include <cmath>

#include "npc/Cover.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

std::vector<Collider*> CoverSearch::InRange(const glm::vec3& from, float radius) {
    // Covers are trigger boxes, so the query has to ask for triggers explicitly.
    return Physics::OverlapSphere(from, radius, Layers::GetMask({"Cover"}), QueryTriggerInteraction::Collide);
}

Transform* CoverSearch::FirstFree(const glm::vec3& from, float radius) {
    for (Collider* c : InRange(from, radius))
        if (c->gameObject().CompareTag(Cover::kFreeTag)) return &c->transform();
    return nullptr;
}

Transform* CoverSearch::Suitable(const glm::vec3& from, const Transform* enemy, float radius,
                                 std::vector<Ref<Collider>>* collected) {
    std::vector<Collider*> found = InRange(from, radius);
    // Copied before the tag filter, so the list also holds covers that are taken.
    if (collected) collected->assign(found.begin(), found.end());
    Transform* last = nullptr;
    for (Collider* c : found) {
        if (!c->gameObject().CompareTag(Cover::kFreeTag)) continue;
        Transform* cover = &c->transform();
        const glm::vec3 p = cover->position();
        const float toSearcher = glm::distance(from, glm::vec3(p.x, from.y, p.z));
        if (!enemy || toSearcher <= glm::distance(p, enemy->position())) return cover;
        last = cover;
    }
    return last;
}

namespace {
float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
}  // namespace

Transform* CoverSearch::Nearest(const glm::vec3& from, const Transform* enemy, float radius) {
    Transform* best = nullptr;
    // One more than the radius, because a box can overlap the sphere while its centre lies a
    // little outside it.
    float bestDistance = radius + 1;
    for (Collider* c : InRange(from, radius)) {
        if (!c->gameObject().CompareTag(Cover::kFreeTag)) continue;
        const glm::vec3 p = c->transform().position();
        const float toSearcher = Horizontal(from, p);
        if (enemy) {
            const float toEnemy = glm::distance(p, enemy->position());
            if (toEnemy < kEnemyGap || toSearcher > toEnemy) continue;
        }
        if (toSearcher < bestDistance) {
            bestDistance = toSearcher;
            best = &c->transform();
        }
    }
    return best;
}

Transform* CoverSearch::Flank(const glm::vec3& from, const Transform& enemy, float radius) {
    const glm::vec3 e = enemy.position();
    const float enemyNow = Horizontal(from, e);
    const glm::vec3 toEnemyNow(e.x - from.x, 0, e.z - from.z);
    Transform* best = nullptr;
    float bestDistance = kFlankReach;
    for (Collider* c : InRange(from, radius)) {
        if (!c->gameObject().CompareTag(Cover::kFreeTag)) continue;
        const glm::vec3 p = c->transform().position();
        const float toSearcher = Horizontal(from, p), toEnemy = Horizontal(p, e);
        if (toSearcher > bestDistance || toEnemy < kEnemyGap || toEnemy >= enemyNow) continue;
        // With the enemy 20 straight ahead, a cover 10 forward and 8 aside is about 12.8 from both
        // and 39 degrees off the line, so it passes; one only 2 aside is about 11 degrees off and
        // is skipped.
        const float a = SignedAngle(p - from, toEnemyNow);
        const int sideClass = std::abs(ClassOfAngle(a));
        if (sideClass > 2 || std::abs(a) < kFlankAngle) continue;
        bestDistance = toSearcher;
        best = &c->transform();
    }
    return best;
}

int CoverSearch::ClassOfAngle(float a) {
    // The limits differ by side: -70 is class 2, while 70 is still class -1.
    if (a < 0) return a > -66 ? 1 : a > -111 ? 2 : 3;
    return a < 80 ? -1 : a < 100 ? -2 : -3;
}

float CoverSearch::SignedAngle(glm::vec3 d, const glm::vec3& f) {
    d.y = 0;
    const float lengths = glm::length(d) * glm::length(f);
    float unsignedAngle = 0;
    // A cover on the searcher's own spot has no direction; its angle stays 0, which gives class
    // -1.
    if (lengths > 1e-6f)
        unsignedAngle = glm::degrees(std::acos(std::clamp(glm::dot(d, f) / lengths, -1.0f, 1.0f)));
    const float crossY = d.z * f.x - d.x * f.z;
    return crossY < 0 ? -unsignedAngle : unsignedAngle;
}

int CoverSearch::DirectionClass(const Transform& searcher, const glm::vec3& coverPosition, float& angle) {
    angle = SignedAngle(coverPosition - searcher.position(), searcher.forward());
    return ClassOfAngle(angle);
}
