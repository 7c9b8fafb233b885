#pragma once
// Pointer events of the UI. Any component may implement these interfaces; the event system sends each
// event to the components of the object that was hit, or of its nearest ancestor implementing it
// (press, click and drag go to that one object; enter and exit to every object the pointer moved
// into or out of). Screen positions are pixels from the top-left corner, y down (as Input reads them).
#include <glm/glm.hpp>

#include "platform/core/Object.h"

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};       // now
    glm::vec2 delta{0};          // since the previous event of this pointer
    glm::vec2 pressPosition{0};  // where the press began
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    Ref<SceneObject> pointerCurrentRaycast;  // topmost object under the pointer
    Ref<SceneObject> pointerPressRaycast;    // topmost object under the press
    Ref<SceneObject> pointerEnter;           // deepest object the pointer is in
    Ref<SceneObject> pointerPress;           // object that took the press (down or click handler)
    Ref<SceneObject> pointerDrag;            // object that takes the drag
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// The object implementing IDragHandler nearest the press takes the drag; it also gets begin and end
// when its components implement those. A press that turns into a drag of another object is no click.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Mouse wheel over an object (delta in wheel steps, positive away from the user).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e, float delta) = 0;
};

// Called by the layout pass on every visible UI element before its children are placed, so widgets
// can bring their parts (fill rects, check marks, labels) in line with their values.
class IUiRefresh {
public:
    virtual ~IUiRefresh() = default;
    virtual void OnUiRefresh() = 0;
};
