#pragma once
// Pointer events of a UI object for code to subscribe to: a drag surface whose handling lives on
// another object (a model viewer, a camera), without that object being a UI rectangle itself.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"

class EventTrigger final : public Component,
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
