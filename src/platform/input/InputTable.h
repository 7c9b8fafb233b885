#pragma once
// The desktop input table (assets/input.json): which keys and mouse motions feed each named axis and
// button. Loaded once; a broken table fails the load with the file and the field named.
//   { "axes": [ { "name": "Horizontal", "positive": "d", "negative": "a", "altPositive": "right",
//                 "altNegative": "left", "gravity": 3, "sensitivity": 3, "snap": true, "invert": false },
//               { "name": "Mouse X", "mouse": "x", "sensitivity": 0.1 } ],
//     "buttons": [ { "name": "Fire", "keys": ["mouse0"], "pad": ["righttrigger"] } ] }
// A key axis needs at least one key; a mouse axis ("x", "y" or "wheel") takes no keys and reads the
// frame's motion times sensitivity. Names are unique within axes and within buttons.
// Game controller controls (Gamepad.h): an axis may name one stick or trigger ("pad": "leftx",
// scaled by "padSensitivity", default 1), a button any number of pad buttons ("pad": ["a"]). A pad
// control alone is enough; the keys of a button may then be left out.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

enum class MouseAxis { None, X, Y, Wheel };

struct InputAxisDef {
    std::string name;
    KeyCode positive = KeyCode::None, negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None, altNegative = KeyCode::None;
    MouseAxis mouse = MouseAxis::None;
    float gravity = 3;      // units per second back to 0 when no key is held
    float sensitivity = 3;  // units per second toward the held direction (mouse: scale of the motion)
    bool snap = false;      // reversing direction jumps to 0 first
    bool invert = false;
    PadAxis pad = PadAxis::None;
    float padSensitivity = 1;  // a stick held full over reads this much
};

struct InputButtonDef {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<PadButton> pad;
};

class InputTable {
public:
    std::vector<InputAxisDef> axes;
    std::vector<InputButtonDef> buttons;

    // `assetPath` is inside the asset folder ("input" reads assets/input.json).
    static std::optional<InputTable> Load(const std::string& assetPath, std::string& error);
    // `file` names the source in error messages.
    static std::optional<InputTable> Parse(const JsonValue& j, const std::string& file, std::string& error);
};
