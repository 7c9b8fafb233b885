#pragma once
// The credits roll of the settings panel: the text climbs from `initialPosition` to `maxPosition` and
// starts over; a finger on it holds it.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class RectTransform;

class Credits : public Component {
public:
    Ref<RectTransform> content;
    float speed = 10;
    float initialPosition = 0;
    float maxPosition = 2006;
    bool isTouched = false;

    void Back();
    void DisableCredits();
    void OnScrollerTouched() { isTouched = true; }
    void OnScrollerReleased() { isTouched = false; }

    static void Describe(TypeBuilder<Credits>& t);

protected:
    void OnEnable() override;
    void Update() override;
};
