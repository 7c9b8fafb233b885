#pragma once
// Binds pointer presses and releases on a UI object to scene operations, for controls that act while
// held (a + button that keeps stepping) rather than on a click.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"

class EventTrigger final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    EventList<> onPointerDown;
    EventList<> onPointerUp;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    static void Describe(TypeBuilder<EventTrigger>& t);
};
