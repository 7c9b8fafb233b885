/*
 * Turns raw pointer samples into UI events. Pointer looks up the state kept for that id, finds the
 * topmost object under the position in a freshly built frame, then runs the hover, press, drag and
 * release steps in an order set by the kind. The state stays in one map between calls, so a Move
 * or Up is read in the light of what the earlier Down stored. Scroll uses a throwaway event and
 * leaves that state alone.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <map>

#include "platform/ui/Ui.h"
#include "platform/ui/UiFrame.h"

namespace {
// What one pointer id carries from event to event. Without `pressed`, Moved does nothing and an Up
// or Cancel is ignored.
struct PointerState {
    PointerEventData data;
    bool pressed = false;
    std::vector<Ref<SceneObject>> hovered;  // deepest first
};

std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> pointers;
    return pointers;
}

// Building a frame runs the widgets' refresh hooks, so the hit follows the layout at this event,
// not the one last drawn.
SceneObject* TopHit(glm::vec2 p) {
    auto hits = UiFrame::Build().Raycast(p);
    return hits.empty() ? nullptr : hits.front();
}

// Exit for the objects the pointer left, enter for the ones it is now in (each deepest first).
void UpdateHover(PointerState& s, SceneObject* hit) {
    std::vector<Ref<SceneObject>> now;
    // The hit's ancestors count as entered too, so moving between two children of one parent sends
    // that parent neither exit nor enter.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) now.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<SceneObject>>& v, SceneObject* o) {
        return std::any_of(v.begin(), v.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; });
    };
    auto before = s.hovered;
    // Stored before any handler runs; the loops below use local copies, so a nested pointer event
    // that replaces s.hovered cannot disturb them.
    s.hovered = now;
    s.data.pointerEnter = hit;
    for (auto& r : before)
        if (SceneObject* o = r.get(); o && !contains(now, o))
            UiEventSystem::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    for (auto& r : now)
        if (SceneObject* o = r.get(); o && !contains(before, o))
            UiEventSystem::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void Press(PointerState& s, SceneObject* hit) {
    auto& d = s.data;
    d.pressPosition = d.position;
    d.delta = {0, 0};
    d.eligibleForClick = true;
    d.dragging = false;
    d.pointerPressRaycast = hit;
    // A press anywhere but on the field being edited ends that edit.
    InputField* field = nullptr;
    // A null hit leaves `field` null, so a press on empty space also ends the edit.
    if (SceneObject* f = UiEventSystem::HandlerOf<InputField>(hit)) field = f->GetComponent<InputField>();
    if (Ui::focusedInput() && Ui::focusedInput() != field) Ui::SetFocus(nullptr);
    Ref<SceneObject> hitRef(hit);  // handlers may take objects away
    SceneObject* press = UiEventSystem::HandlerOf<IPointerDownHandler>(hit);
    UiEventSystem::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object with only a click handler still becomes pointerPress, which Release needs to match
    // the click.
    d.pointerPress = press ? press : UiEventSystem::HandlerOf<IPointerClickHandler>(hitRef.get());
    d.pointerDrag = UiEventSystem::HandlerOf<IDragHandler>(hitRef.get());
    s.pressed = true;
}

void Moved(PointerState& s) {
    auto& d = s.data;
    if (!s.pressed || !d.pointerDrag) return;
    // With a threshold of 10, a move of (6, 8) from the press has length 10 and starts the drag.
    // From then on `dragging` stays set until Release, even if the pointer returns.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= Ui::dragThreshold) {
        d.dragging = true;
        SceneObject* drag = d.pointerDrag.get();
        UiEventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Dragging something else (a scroll view under a button) takes the press away from it.
        if (d.pointerPress.get() != drag) {
            // The up is sent here and pointerPress cleared, so Release sends no second one.
            UiEventSystem::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    // The move that starts a drag sends both begin and drag.
    if (d.dragging) UiEventSystem::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(PointerState& s, SceneObject* hit, bool canceled) {
    auto& d = s.data;
    Ref<SceneObject> hitRef(hit);  // handlers may take objects away
    UiEventSystem::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Read after the up handlers. A click needs the release to lead to the same object as the
    // press, so sliding off a button before lifting gives none.
    SceneObject* press = d.pointerPress.get();
    SceneObject* clickHandler = UiEventSystem::HandlerOf<IPointerClickHandler>(hitRef.get());
    if (!canceled && press && press == clickHandler && d.eligibleForClick) {
        ++d.clickCount;
        UiEventSystem::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging)
        UiEventSystem::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    s.pressed = false;
    UpdateHover(s, nullptr);  // a lifted finger is nowhere
}
}  // namespace

void UiEventSystem::Pointer(int id, PointerKind kind, glm::vec2 position) {
    PointerState& s = Pointers()[id];
    s.data.pointerId = id;
    // For a new id the stored position is zero, so this delta equals the position; Down sets it
    // back to zero.
    s.data.delta = position - s.data.position;
    s.data.position = position;
    // Held as a Ref: a handler may take the object away before the next step reads it.
    Ref<SceneObject> hit(TopHit(position));
    s.data.pointerCurrentRaycast = hit;
    switch (kind) {
        case PointerKind::Down:
            // Passing canceled sends the up and any end of drag but no click.
            if (s.pressed) Release(s, hit.get(), true);  // a second down without an up: start over
            s.data.delta = {0, 0};
            UpdateHover(s, hit.get());
            Press(s, hit.get());
            break;
        case PointerKind::Move:
            UpdateHover(s, hit.get());
            Moved(s);
            break;
        case PointerKind::Up:
        case PointerKind::Cancel:
            if (!s.pressed) break;
            UpdateHover(s, hit.get());
            // Runs before Release so that the last stretch of travel reaches the drag handler
            // ahead of the end event.
            Moved(s);
            Release(s, hit.get(), kind == PointerKind::Cancel);
            break;
    }
}

void UiEventSystem::Scroll(glm::vec2 position, float delta) {
    PointerEventData d;
    d.position = position;
    SceneObject* hit = TopHit(position);
    d.pointerCurrentRaycast = hit;
    SceneObject* target = HandlerOf<IScrollHandler>(hit);
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d, delta); });
}

// Forgets every pointer without sending up, exit or end-drag events.
void UiEventSystem::Reset() { Pointers().clear(); }
