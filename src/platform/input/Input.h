#pragma once
// Input: keys, mouse, touches and the named axes and buttons the game reads ("Horizontal", "Fire", ...).
//
// Sources. Two sources feed the same state and the same names, in every mode:
//  - the device: the window backend (or a test) calls the Feed* functions as events arrive;
//  - a scripted timeline (LoadScript), applied at the start of each frame (format below).
// How they combine: a key or button is held while either source holds it (OR); a scripted axis value
// overrides the device's value of that axis while it is non-zero; the mouse position is whichever
// source set it last; mouse motion from both adds up. Device and scripted pointers share finger ids.
// Scripted axis values are used as given: no smoothing, no inversion.
//
// Frames. Engine::Step's first phase (an EngineSystem registered on first use of Input) takes a
// snapshot of everything fed since the previous frame; all queries read that snapshot, so a press is
// "down" on exactly one frame and "up" on exactly one frame. A key pressed and released between two
// frames still reads held for one frame (its release shows on the next). Key axes move with unscaled
// time, so slow motion and pause do not make the controls sluggish.
//
// Named axes and buttons come from the input table (assets/input.json, see InputTable.h), loaded on
// first use or by LoadTable. GetAxis is smoothed: toward the held direction at `sensitivity` units per
// second, back to 0 at `gravity`; with `snap` a reversal starts from 0. GetAxisRaw is -1, 0 or 1 for a
// key axis. A mouse axis is the frame's motion times `sensitivity` ("Mouse Y" is positive upward).
// An unknown name logs one error and reads 0 / false.
//
// Coordinates. mousePosition() and touch positions are in pixels with the origin at the top-left of
// the screen, y growing downward (screenWidth() x screenHeight(), 1280x720 unless SetScreenSize says
// otherwise). mouseDelta() and Touch::deltaPosition use the same axes (y down), in pixels per frame.
//
// Touches. Each finger reads Began on its first frame (delta 0), then Moved (with the frame's delta) or
// Stationary, and Ended or Canceled on one last frame; touches keep the order in which they began.
//
// Scripted timeline (a JSON file; times are game seconds, Time::time(), so a time scale stretches
// them). Events must be in time order; each applies at the start of the first frame whose
// Time::time() >= t (events already due when the script loads apply on the next frame):
//   { "events": [
//     { "t": 0.5, "axis": "Vertical", "value": 1.0 },          held until the next event of that axis
//     { "t": 1.0, "button": "Fire", "down": true },            held until an event with "down": false
//     { "t": 2.0, "key": "w", "down": true },                  a key, by its table name
//     { "t": 3.0, "pointer": "down", "x": 180, "y": 560, "id": 0 },
//     { "t": 4.0, "call": "/PostProcessing", "op": "PostProcessingManager.SetGreyScale", "args": [1] } ] }
// "pointer" is "down", "move", "up" or "cancel"; "id" (default 0) picks the finger; "x" and "y" are
// needed for down and move. Finger 0 also moves the mouse (position and motion) and holds mouse
// button 0. "call" rehearses a scene operation as a scene binding would (same "op" and "args"); its
// object is looked up when it is due, and a missing object or operation is logged then.
// A broken timeline fails LoadScript with the file, the event index and the field named.
//
// Main thread only.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class PointerKind { Down, Move, Up, Cancel };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0, 0};
    glm::vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Canceled;
};

struct InputScriptEvent;

class Input {
public:
    // ---- named axes and buttons -----------------------------------------------------------------
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);      // held this frame
    static bool GetButtonDown(std::string_view name);  // went down this frame
    static bool GetButtonUp(std::string_view name);    // went up this frame

    // ---- keys, mouse, touches ---------------------------------------------------------------------
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();
    static float mouseScrollDelta();
    static int touchCount();
    // Out of range: logs an error and returns a touch with fingerId -1.
    static Touch GetTouch(int index);

    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    // ---- the input table -------------------------------------------------------------------------
    // Replaces the table with the one at `assetPath` in the asset folder; on failure keeps the old one.
    static bool LoadTable(const std::string& assetPath, std::string& error);
    static constexpr const char* kDefaultTable = "input";

    // ---- the player's own keys -------------------------------------------------------------------
    // Puts `key` in place of a button's first key (sign 0) or of one direction of a key axis (sign +1
    // or -1) and keeps it in the preference store ("Key Jump", "Key Horizontal +"); saved keys come
    // back on the first frame after the table loads. False for a name the table does not have.
    static bool Rebind(std::string_view name, int sign, KeyCode key);
    static KeyCode BoundKey(std::string_view name, int sign);
    // Back to the table's own keys, forgetting the saved ones.
    static void ResetBindings();
    // The first key (mouse buttons included) that went down this frame, or None.
    static KeyCode KeyPressedThisFrame();

    // ---- device events (window backend) ----------------------------------------------------------
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseMotion(float dx, float dy);
    static void FeedMousePosition(float x, float y);
    static void FeedMouseWheel(float dy);
    static void FeedPointer(int id, PointerKind kind, float x, float y);
    // A game controller (Gamepad.h): sticks -1..1 with y up, triggers 0..1; the latest value holds.
    static void FeedPadAxis(PadAxis axis, float value);
    static void FeedPadButton(PadButton button, bool down);
    // The window lost focus: every device key and button is released and every finger canceled.
    static void ReleaseDevice();

    // ---- scripted timeline -----------------------------------------------------------------------
    // Replaces any earlier script (releasing what it held). `path` is a file path.
    static bool LoadScript(const std::string& path, std::string& error);
    static void ClearScript();
    // Applies one scripted event now, as a timeline would at its time: a program playing the game
    // (the autoplay bot) drives the same named axes, buttons and fingers as a script.
    static void ApplyScripted(const InputScriptEvent& e);
    static bool scriptFinished();  // true when no scripted event is left to apply
    // What the script alone says, for the touch-controls kit; unknown names log once and read 0/false.
    static float ScriptedAxis(std::string_view name);
    static bool ScriptedButton(std::string_view name);
    static bool ScriptedButtonDown(std::string_view name);
    static bool ScriptedButtonUp(std::string_view name);

    // Forgets all device and scripted state, the screen size and the names already reported; keeps the table.
    static void Reset();
};
