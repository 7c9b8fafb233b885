#pragma once
// An explosive barrel: shots wear its health down; at 0 it blows up, and its blast sets off the
// barrels around it in turn.
#include "platform/core/Events.h"
#include "weapons/HitBehavior.h"

class Barrel : public HitBehavior {
public:
    EventList<> OnBarrelExplodeEvent;

    void OnHit(int damage) override;
    void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) override;
    bool exploded() const { return exploded_; }

    static void Describe(TypeBuilder<Barrel>& t);

private:
    void Take(int damage);
    void Explode();
    bool exploded_ = false;
};
