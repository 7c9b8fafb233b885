#pragma once
// The touch-controls kit: the named axes and buttons of touch mode ("Horizontal", "Fire", ...) and the
// on/off switch of its control rigs by name.
//
// TODO: the on-screen controls themselves are still missing: sticks, buttons and touch pads driven by
// pointers (Input's touches), grouped into rigs that SetRigActive shows and hides, plus the few
// keyboard keys the kit maps. Until they exist, the values come from the scripted input source only
// (Input::LoadScript), so touch-mode game code already reads its real names here.
//
// Unknown names log one error and read 0 / false. Main thread only.
#include <string>
#include <string_view>

class TouchControls {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);      // held this frame
    static bool GetButtonDown(std::string_view name);  // went down this frame
    static bool GetButtonUp(std::string_view name);    // went up this frame

    // Rigs not switched yet read as inactive.
    static void SetRigActive(const std::string& name, bool active);
    static bool IsRigActive(std::string_view name);
    // Forgets every rig switch (tests, shutdown).
    static void Reset();
};
