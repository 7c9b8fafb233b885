/*
 * Finds covers with one sphere overlap on the "Cover" layer, then filters the hits by tag and, for
 * the suitable choice, by distance. A separate pair of helpers turns a direction into a small
 * signed class number. Nothing is stored between calls and nothing is reserved: a returned cover
 * stays free until a character enters its box.
 */
#include "npc/CoverSearch.h"

#include <algorithm>
#include <cmath>

#include "npc/Cover.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

std::vector<Collider*> CoverSearch::InRange(const glm::vec3& from, float radius) {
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

int CoverSearch::ClassOfAngle(float a) {
    if (a < 0) return a > -66 ? 1 : a > -111 ? 2 : 3;
    return a < 80 ? -1 : a < 100 ? -2 : -3;
}

int CoverSearch::DirectionClass(const Transform& searcher, const glm::vec3& coverPosition, float& angle) {
    glm::vec3 d = coverPosition - searcher.position();
    d.y = 0;
    const glm::vec3 f = searcher.forward();
    const float lengths = glm::length(d) * glm::length(f);
    float unsignedAngle = 0;
    // A cover straight above or below has no horizontal direction, so the angle stays 0 and the
    // class is -1.
    if (lengths > 1e-6f)
        unsignedAngle = glm::degrees(std::acos(std::clamp(glm::dot(d, f) / lengths, -1.0f, 1.0f)));
    // With forward (0,0,1) and a cover towards +x, crossY is -1, so the angle is -90 and the class
    // 2; towards -x it is 90 and -2.
    const float crossY = d.z * f.x - d.x * f.z;
    angle = crossY < 0 ? -unsignedAngle : unsignedAngle;
    return ClassOfAngle(angle);
}
