#pragma once
// Placement of UI rectangles, top-down from the root canvas, and the mapping between canvas space and
// the screen. The layout pass (Ui.cpp) walks whole trees with PlaceCanvas/PlaceChild; Place answers
// for one object on demand by walking up to its canvas first.
#include <glm/glm.hpp>

#include "platform/ui/UiRectTransform.h"

class Canvas;
class Transform;

struct UiPlacement {
    UiRect rect;            // in the object's own space (relative to its pivot, y up)
    glm::mat4 toCanvas{1};  // own space to canvas space
    Canvas* canvas = nullptr;  // root canvas; null when the object is on none
    bool valid() const { return canvas != nullptr; }
};

class UiLayout {
public:
    static void SetScreenSize(int width, int height);
    static glm::vec2 screenSize() { return screen_; }
    // View-projection of the camera that shows world-space canvases; needed to hit them with pointers.
    static void SetWorldCamera(const glm::mat4& viewProjection);
    static void ClearWorldCamera() { hasCamera_ = false; }

    static Canvas* RootCanvasOf(const Transform& t);
    static UiPlacement Place(const Transform& t);
    static UiPlacement PlaceCanvas(Canvas& c);
    // Without `toCanvas` the placement's matrix is left as it is: a pass that builds no nodes needs
    // only the rectangles (and the driven transforms placed).
    static UiPlacement PlaceChild(const UiPlacement& parent, Transform& child, bool toCanvas = true);

    // Inverse of the in-plane part of a UI matrix. UI objects are flat, so a zero z scale (common in
    // authored data) must not make them impossible to hit.
    static glm::mat4 InversePlanar(const glm::mat4& m);

    // Canvas space to world (screen pixels for screen-space canvases).
    static glm::mat4 CanvasToWorld(const Canvas& c);
    static bool CanvasToScreen(const Canvas& c, glm::vec3 canvasPoint, glm::vec2& screen);
    // The point of the canvas plane under a screen point.
    static bool ScreenToCanvas(const Canvas& c, glm::vec2 screen, glm::vec2& canvasPoint);

private:
    static inline glm::vec2 screen_{1280, 720};
    static inline glm::mat4 viewProjection_{1};
    static inline bool hasCamera_ = false;
};
