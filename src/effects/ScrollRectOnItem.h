#pragma once
// Scrolls a scroll view so that an item sits in the middle of its viewport (the level select centres
// the highest unlocked level).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class RectTransform;
class ScrollRect;

class ScrollRectOnItem : public Component {
public:
    static inline ScrollRectOnItem* instance = nullptr;
    Ref<ScrollRect> scrollRect;  // none: the object's own
    void CenterOnItem(RectTransform* target);
    static void Describe(TypeBuilder<ScrollRectOnItem>& t);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    RectTransform* Viewport(ScrollRect& scroll) const;
};
