#include "effects/ScrollRectOnItem.h"

#include <algorithm>

#include "platform/ui/Ui.h"

NF_REGISTER(ScrollRectOnItem)

void ScrollRectOnItem::Describe(TypeBuilder<ScrollRectOnItem>& t) {
    t.Field("scrollRect", &ScrollRectOnItem::scrollRect).Op("CenterOnItem", &ScrollRectOnItem::CenterOnItem);
}

// The viewport is the masking child (a Mask, else a RectMask2D), else what the scroll view clips to.
RectTransform* ScrollRectOnItem::Viewport(ScrollRect& scroll) const {
    if (auto* m = scroll.GetComponentInChildren<Mask>(true)) return m->GetComponent<RectTransform>();
    if (auto* m = scroll.GetComponentInChildren<RectMask2D>(true)) return m->GetComponent<RectTransform>();
    return scroll.viewportTransform().GetComponent<RectTransform>();
}

void ScrollRectOnItem::CenterOnItem(RectTransform* target) {
    ScrollRect* scroll = scrollRect ? scrollRect.get() : GetComponent<ScrollRect>();
    if (!scroll || !target || !scroll->content) return;
    RectTransform* viewport = Viewport(*scroll);
    if (!viewport) return;
    // Laid out now: the level select centres in its first frame, before any frame has laid it out.
    const UiRect view = Ui::RectOf(viewport->gameObject()), content = Ui::RectOf(scroll->content->gameObject()),
                 item = Ui::RectOf(target->gameObject());
    // Screen pixels, y down; a normalised position of 1 shows the right and the top end.
    const glm::vec2 off = item.center() - view.center();
    glm::vec2 p = scroll->normalizedPosition();
    if (scroll->horizontal && content.width > view.width) p.x += off.x / (content.width - view.width);
    if (scroll->vertical && content.height > view.height) p.y -= off.y / (content.height - view.height);
    if (scroll->movementType != ScrollRect::MovementType::Unrestricted) p = glm::clamp(p, glm::vec2(0), glm::vec2(1));
    scroll->SetNormalizedPosition(p);
}
