#pragma once
// One layout pass over every root canvas: the visible UI objects in draw order, with where they are,
// their group alpha, whether they take hits and how they are clipped. A frame holds raw pointers and
// lives only inside the call that built it.
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiLayout.h"

class Canvas;
class SceneObject;
class Transform;

struct UiNode {
    SceneObject* object = nullptr;
    UiPlacement place;
    glm::vec2 corners[4]{};  // canvas space: bottom-left, top-left, top-right, bottom-right
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    glm::vec4 clip{0};  // canvas space: min x, min y, max x, max y
    bool hideGraphic = false;

    bool Contains(glm::vec2 canvasPoint) const;
};

struct UiCanvasFrame {
    Canvas* canvas = nullptr;
    std::vector<UiNode> nodes;
};

struct UiFrame {
    std::vector<UiCanvasFrame> canvases;  // draw order: world-space first, then screen-space by sortingOrder
    // Lays out every enabled root canvas (running widgets' refresh hooks on the way).
    static UiFrame Build();
    // The frame's layout pass (after LateUpdate): Build, kept for Current.
    static const UiFrame& Pass();
    // The last pass, read once, while nothing was created, destroyed, switched on or off or moved
    // since and the screen kept its size; otherwise a new pass. The renderer draws this, so the UI
    // is laid out once a frame rather than once more for each list it draws.
    static const UiFrame& Current();
    // Drops the kept pass and what was learnt about its readers (Ui::Reset).
    static void Forget();
    // Topmost first.
    std::vector<SceneObject*> Raycast(glm::vec2 screen) const;
};
