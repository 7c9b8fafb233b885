/*
 * Lets the player press and drag a control in the layout editor. A press selects it in
 * CustomizeUI, drag events go through MoveTo, and LateUpdate pulls the pivot back into its bounds
 * with the same MoveTo.
 */
#include "hud/UIDrag.h"

#include <algorithm>

#include "hud/CustomizeUI.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

NF_REGISTER(UIDrag)

void UIDrag::Describe(TypeBuilder<UIDrag>& t) {
    t.State("tr", &UIDrag::tr).State("CurrentPos", &UIDrag::CurrentPos).State("newPos", &UIDrag::newPos);
}

namespace {
// Where the pivot is on screen (pixels, top-left origin).
bool PivotOnScreen(const RectTransform& r, glm::vec2& out) {
    UiRect s = r.screenRect();
    if (s.width <= 0 && s.height <= 0) return false;
    // Pivot y counts upward while screen y counts downward, hence 1 - pivot.y. A rectangle at y
    // 50, 80 high, with pivot y 0.25 gives 50 + 60 = 110.
    out = {s.x + s.width * r.pivot.x, s.y + s.height * (1 - r.pivot.y)};
    return true;
}
}  // namespace

void UIDrag::Awake() { tr = GetComponent<RectTransform>(); }

void UIDrag::OnPointerDown(PointerEventData&) {
    if (CustomizeUI* ui = CustomizeUI::instance) ui->Select(tr.get());
}

void UIDrag::OnDrag(PointerEventData& e) { MoveTo(e.position); }
void UIDrag::OnEndDrag(PointerEventData& e) { MoveTo(e.position); }

// Puts the pivot under a screen point, through the parent's rectangle.
void UIDrag::MoveTo(glm::vec2 screen) {
    RectTransform* r = tr.get();
    Transform* parent = r ? r->transform().parent() : nullptr;
    auto* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    glm::vec2 from, to, at;
    if (!parentRect || !PivotOnScreen(*r, from) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, screen, to) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, from, at))
        return;
    // Both points are in the parent's local space, so their difference can be added whatever the
    // anchors or canvas scale.
    r->anchoredPosition += to - at;
    newPos = r->transform().position();
}

// The bounds are measured upward from the bottom edge; screen points run downward from the top.
void UIDrag::LateUpdate() {
    RectTransform* r = tr.get();
    if (!r || !PivotOnScreen(*r, CurrentPos)) return;
    UiRect s = r->screenRect();
    float width = static_cast<float>(Input::screenWidth()), height = static_cast<float>(Input::screenHeight());
    // On a 1920 by 1080 screen, a 300 by 150 control gives w 100 and h 50: x stays within 100 to
    // 1820, and y within 50 to 1130. The inner std::max keeps clamp's limits in order when a
    // control is wider than one and a half screens.
    float w = s.width / 3, h = s.height / 3;
    glm::vec2 held{std::clamp(CurrentPos.x, w, std::max(w, width - w)),
                   height - std::clamp(height - CurrentPos.y, -h, std::max(-h, height - h))};
    if (held != CurrentPos) MoveTo(held);
}
