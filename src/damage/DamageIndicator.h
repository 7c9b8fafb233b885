#pragma once
// The four side flashes of the HUD that show where the player was hit from.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class UIHitDirection;

class DamageIndicator : public Component {
public:
    Ref<UIHitDirection> frontHit;
    Ref<UIHitDirection> backHit;
    Ref<UIHitDirection> rightHit;
    Ref<UIHitDirection> leftHit;

    // 1 front, 2 back, 3 right, 4 left; anything else does nothing.
    void ShowDamageDirection(int dir);

    static void Describe(TypeBuilder<DamageIndicator>& t);
};
