/*
 * Tracks the enabled canvases and works out how many screen pixels a canvas unit covers. Canvases
 * join a shared list on enable and leave it on disable; the layout pass reads it through All, then
 * picks and sorts the roots. Scale comes from an enabled CanvasScaler on the same object, while
 * size and world placement are asked of UiLayout.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"

NF_REGISTER(Canvas)
NF_REGISTER(CanvasScaler)
NF_REGISTER(CanvasGroup)
NF_REGISTER(CanvasRenderer)
NF_REGISTER(RectMask2D)
NF_REGISTER(Mask)

namespace {
// Function-local static, so the list is constructed by its first use, whatever the initialisation
// order of other statics.
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode).Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    if (!screenSpace()) return 1;
    auto* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ScaleFor(UiLayout::screenSize()) : 1;
    // Zero, negative and NaN scales all end up at the floor (NaN fails the comparison), so the
    // factor stays positive.
    return s > 1e-4f ? s : 1e-4f;
}

glm::vec2 Canvas::size() const { return UiLayout::PlaceCanvas(const_cast<Canvas&>(*this)).rect.size(); }

bool Canvas::isRootCanvas() const { return UiLayout::RootCanvasOf(transform()) == this; }

glm::mat4 Canvas::worldMatrix() const { return UiLayout::CanvasToWorld(*this); }

std::vector<Canvas*> Canvas::All() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& c : list) out.push_back(c.get());
    return out;
}

void Canvas::OnEnable() {
    Ui::EnsureSystem();
    auto& list = Enabled();
    // Re-enabling appends at the end; the layout pass sorts stably, so among equal sortingOrder
    // the canvas enabled last draws on top.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative ratios out of log2.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend in log space, so a screen twice as wide and half as tall at 0.5 stays at 1.
    float w = std::log2(screen.x / referenceResolution.x), h = std::log2(screen.y / referenceResolution.y);
    // For a 1600x600 screen and an 800x600 reference, w = 1 and h = 0: Expand gives 1, Shrink 2.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(w, h));
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(w, h));
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With those numbers, a match of 0 gives 2, 0.5 about 1.41, and 1 gives 1.
    return std::exp2(w + (h - w) * m);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasRenderer::Describe(TypeBuilder<CanvasRenderer>& t) { t.State("alpha", &CanvasRenderer::alpha); }
void Mask::Describe(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }
