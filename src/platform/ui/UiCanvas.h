#pragma once
// Canvases and the components that shape what is under them.
// Canvas: the root of a UI tree. Screen-space canvases are laid out over the whole screen (scaled by a
// CanvasScaler on the same object) and drawn over the 3D frame in sortingOrder; a world-space canvas is
// a rectangle (its RectTransform's size) placed in the world by its Transform and drawn by the renderer
// with a camera. A Canvas below another canvas is part of that canvas.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    bool screenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // Screen pixels per canvas unit (screen-space; 1 on a world-space canvas).
    float scaleFactor() const;
    // Size of the canvas rectangle in canvas units.
    glm::vec2 size() const;
    // No other canvas above it.
    bool isRootCanvas() const;
    // Canvas space (origin at the canvas pivot, y up) to world: what the renderer needs to place a
    // world-space canvas's draw list. On a screen-space canvas the "world" is the screen in pixels.
    glm::mat4 worldMatrix() const;

    // Every enabled canvas, in the order they were enabled.
    static std::vector<Canvas*> All();
    static void Describe(TypeBuilder<Canvas>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr std::array names{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
};

// How a screen-space canvas scales with the screen: a constant factor, or a reference resolution with
// a blend (0 width .. 1 height) of how the width and height ratios decide. Expand takes the smaller
// ratio, so the canvas is at least the reference in both directions and a layout that fits the
// reference fits every screen; Shrink takes the larger.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float scaleFactor = 1;
    glm::vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    float ScaleFor(glm::vec2 screen) const;
    static void Describe(TypeBuilder<CanvasScaler>& t);
};
template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
    static constexpr std::array names{"MatchWidthOrHeight", "Expand", "Shrink"};
};

// Alpha multiplies everything below; interactable false disables every widget below; blocksRaycasts
// false lets pointers pass through everything below. ignoreParentGroups starts afresh here.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    static void Describe(TypeBuilder<CanvasGroup>& t);
};

// Extra alpha for the graphics of this one object (not its children): per-control opacity.
class CanvasRenderer final : public Component {
public:
    float alpha = 1;
    void SetAlpha(float a) { alpha = a; }
    float GetAlpha() const { return alpha; }
    static void Describe(TypeBuilder<CanvasRenderer>& t);
};

// Clips everything below to this object's rectangle (drawing and pointer hits alike).
class RectMask2D final : public Component {
public:
};

// Clips like RectMask2D; showMaskGraphic false hides this object's own graphic (it still takes hits).
class Mask final : public Component {
public:
    bool showMaskGraphic = true;
    static void Describe(TypeBuilder<Mask>& t);
};
