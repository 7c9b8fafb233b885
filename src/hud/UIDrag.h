#pragma once
// Makes a control of the layout editor selectable (press) and draggable. It is held on screen every
// frame: its pivot stays within [w/3, width - w/3] across and [-h/3, height - h/3] up from the bottom,
// w and h its size on screen.
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"

class RectTransform;

class UIDrag : public Component, public IPointerDownHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> tr;
    glm::vec2 CurrentPos{0};  // screen point of the pivot
    glm::vec3 newPos{0};

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void Describe(TypeBuilder<UIDrag>& t);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void MoveTo(glm::vec2 screen);
};
