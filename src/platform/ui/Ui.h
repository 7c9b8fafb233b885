#pragma once
// The UI facility: canvases of rectangle-transformed objects carrying graphics and widgets, laid out
// each frame, hit by pointers and drawn by the renderer over the 3D frame. Works headless: layout, hit
// testing and events need no GL.
//
// Screen coordinates are pixels from the top-left corner, y down (as Input reads them); canvas and
// rectangle space is canvas units, y up (as RectTransform values are authored).
//
// Frame: an EngineSystem (registered once a canvas is enabled or Ui is used) lays out every canvas
// after LateUpdate, before rendering; at the start of each frame it turns Input's touches (device
// and scripted: finger 0 is the mouse) into pointer events, unless SetFollowInput(false) says that
// the caller feeds pointers itself through FeedPointer. Events go out as they are fed.
//
// Renderer: each frame BuildFrameDrawLists, from the frame's one layout pass: the screen-space canvases
// (pixels, in draw order, as BuildDrawList) and the world-space ones (as BuildCanvasDrawList), whose
// positions are in canvas units (y up), placed in the world by canvas->worldMatrix(); clip rectangles
// of those lists are in canvas units too. SetWorldCamera(viewProjection) lets pointers hit world-space
// canvases.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDragSurface.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiScrollRect.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

class Ui {
public:
    static void SetScreenSize(int width, int height);  // 1280 x 720 until told
    static glm::vec2 screenSize();
    static void SetWorldCamera(const glm::mat4& viewProjection);
    static void ClearWorldCamera();

    // ---- pointers and keys --------------------------------------------------------------------------
    static void FeedPointer(int id, PointerKind kind, float x, float y);
    static void FeedScroll(float x, float y, float delta);  // mouse wheel at a screen point
    // Typed characters (UTF-8) for the focused input field; "\b" deletes, "\n" ends single-line edits.
    static void FeedText(std::string_view utf8);
    // Backspace, Return (ends the edit) and Escape (ends it, restoring the text it began with).
    static void FeedKey(KeyCode key);
    static void SetFollowInput(bool follow);
    static bool followsInput();
    // Moves of at least this many pixels turn a press into a drag.
    static inline float dragThreshold = 10;

    // Objects with a raycast target under a screen point, topmost first (inactive objects, blocked
    // groups, clipped-away parts and graphics with raycastTarget off are skipped).
    static std::vector<SceneObject*> Raycast(float x, float y);
    static bool IsPointerOverUi(float x, float y) { return !Raycast(x, y).empty(); }
    // Press and release at the centre of the object at `path` ("/Canvas/Panel/Play"). False, with an
    // error logged, when there is no such active object or something else lies on top of it there.
    static bool Click(std::string_view path);
    // Screen bounds in pixels (top-left origin) of an object, laid out now; empty off any canvas.
    static UiRect RectOf(const SceneObject& object);
    static UiRect RectOf(std::string_view path);

    // ---- focus -----------------------------------------------------------------------------------------
    static InputField* focusedInput();
    static void SetFocus(InputField* field);  // null ends the current edit

    // ---- layout and drawing -------------------------------------------------------------------------
    static void Layout();
    static void BuildDrawList(DrawList2D& out, int screenWidth, int screenHeight);
    static std::vector<Canvas*> WorldCanvases();
    static void BuildCanvasDrawList(const Canvas& canvas, DrawList2D& out);
    // The renderer's UI for one frame from one layout, this frame's pass when it still holds: the
    // screen-space canvases into `screen` (as BuildDrawList at the current screen size) and each
    // world-space canvas that draws anything into `world` (as BuildCanvasDrawList).
    struct WorldCanvasDraw {
        Canvas* canvas = nullptr;
        DrawList2D list;
    };
    static void BuildFrameDrawLists(DrawList2D& screen, std::vector<WorldCanvasDraw>& world);

    // Forgets pointers, focus and the camera, and restores the screen size (tests).
    static void Reset();
    static void EnsureSystem();
};
