#pragma once
// The cover searches that soldiers and allies share. A cover is free while tagged "Cover"; all covers
// sit on the "Cover" layer. Searches walk the covers in the order the physics query returns them,
// so "first" means first found, not nearest.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Scene.h"

class Collider;

class CoverSearch {
public:
    static constexpr float kRadius = 50;

    // The first free cover within `radius` of `from`; null when there is none.
    static Transform* FirstFree(const glm::vec3& from, float radius = kRadius);
    // The first free cover at least as close to the searcher (horizontally, at the searcher's height)
    // as it is to the enemy (in 3D); failing that, the last free cover walked; null when none is free.
    // Without an enemy every cover qualifies. `collected` receives every cover found in range.
    static Transform* Suitable(const glm::vec3& from, const Transform* enemy, float radius = kRadius,
                               std::vector<Ref<Collider>>* collected = nullptr);
    // The nearest free cover within `radius` that is at least as close to the searcher as to the enemy
    // and not within `kEnemyGap` of the enemy: a cover to advance to. Without an enemy, the nearest.
    static Transform* Nearest(const glm::vec3& from, const Transform* enemy, float radius = kRadius);
    // The nearest free cover within `kFlankReach` that lies ahead and to one side of the line to the
    // enemy (direction classes 1 and 2 on either side, at least `kFlankAngle` off the line) and closer
    // to the enemy than the searcher is now: a move round the enemy's flank. Null when none is.
    static Transform* Flank(const glm::vec3& from, const Transform& enemy, float radius = kRadius);
    static constexpr float kEnemyGap = 6, kFlankReach = 25, kFlankAngle = 20;

    // Direction class of a cover for the retreat pose, from the signed angle between the horizontal
    // direction to the cover and the searcher's forward (written to `angle`, degrees).
    static int DirectionClass(const Transform& searcher, const glm::vec3& coverPosition, float& angle);
    static int ClassOfAngle(float angle);
    // Signed angle in degrees from `f` to the horizontal direction `d` (positive when (d x f).y >= 0).
    static float SignedAngle(glm::vec3 d, const glm::vec3& f);

private:
    static std::vector<Collider*> InRange(const glm::vec3& from, float radius);
};
