#pragma once
// The touch-controls kit: the named axes and buttons of touch mode ("Horizontal", "Fire", ...) read from
// the on-screen controls (TouchJoystick, TouchButton, TouchPad on UI objects), and the rigs that group
// them (TouchRig), switched on and off by name.
//
// Sources, combined like Input combines its own:
//  - the enabled on-screen controls, sampled once per frame (an EngineSystem that runs after the UI has
//    turned the frame's touches into pointer events, before any game code); several controls may feed
//    one name: buttons are held while any of them is, axis contributions add up;
//  - the scripted input (Input::LoadScript): a non-zero scripted axis overrides the controls' value,
//    scripted buttons are OR-ed in;
//  - the desktop table's "Crouch" button (C): desktop mode reads its crouch from the kit. Left Control
//    ("Fire") and Space ("Jump") are read by the game itself next to the kit, so the kit leaves them out.
// A button is "down" on the one frame the combination starts being held and "up" on the one frame it
// stops; a control released mid-frame (its rig switched off) shows as up on the next frame.
//
// Mouse: in windowed touch mode the mouse is finger 0 (see Input.h), so dragging it on a stick steers
// and clicking a button presses it, exactly like a finger.
//
// Names missing from the input table log one error (once) and read 0 / false, except for what
// on-screen controls feed under them. Main thread only.
#include <string>
#include <string_view>

class TouchControls {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);      // held this frame
    static bool GetButtonDown(std::string_view name);  // went down this frame
    static bool GetButtonUp(std::string_view name);    // went up this frame

    // Activates or deactivates the object of every TouchRig with that name (rigName, or the object's
    // name when that is empty), in any loaded scene. The switch is also remembered for names no rig
    // carries (yet), which IsRigActive then reports.
    static void SetRigActive(const std::string& name, bool active);
    // Whether a rig of that name is active in the hierarchy; with no such rig, the remembered switch
    // (false when never switched).
    static bool IsRigActive(std::string_view name);

    // Registers the frame system that samples the controls (done on first use).
    static void EnsureSystem();
    // Forgets every rig switch and what the controls held (tests, shutdown).
    static void Reset();
};
