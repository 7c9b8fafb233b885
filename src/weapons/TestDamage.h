#pragma once
// A fixture for trying the hit-direction flashes: shows the side a hit from `hitTransform` would
// show, by the same rule as a character's hits.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class DamageIndicator;

class TestDamage : public Component {
public:
    Ref<DamageIndicator> damageIndicator;

    void ApplyHitDirection(Transform* hitTransform);

    static void Describe(TypeBuilder<TestDamage>& t);
};
