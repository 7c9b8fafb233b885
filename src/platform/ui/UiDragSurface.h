#pragma once
// A UI rectangle that takes the drags and taps on it and tells code: for a surface whose handling lives
// on another object (a model viewer, the menu soldier). Unlike EventTrigger, which only binds presses
// and releases to scene operations, it takes the drag, so it does not belong inside a scroll view.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"

class DragSurface final : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
public:
    Notification<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick;
    Notification<const PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& e) override { onPointerDown(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag(e); }
    void OnDrag(PointerEventData& e) override { onDrag(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag(e); }
};
