#pragma once
// A scripted input timeline: named axes and buttons, keys and pointers at given game times. The format
// is described at the top of Input.h. Loading checks every event against the input table, so a typo
// fails at load with the file and the event index instead of doing nothing during play.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputTable.h"

struct InputScriptEvent {
    enum class Kind { Axis, Button, Key, Pointer, Call };
    double t = 0;  // game time (Time::time()) at which it applies
    Kind kind = Kind::Axis;
    std::string name;   // axis or button
    float value = 0;    // axis
    bool down = false;  // button or key
    KeyCode key = KeyCode::None;
    PointerKind pointer = PointerKind::Down;
    int id = 0;
    float x = 0, y = 0;
    bool hasPosition = false;  // an "up" or "cancel" may leave the position out
    JsonValue binding;         // call: { "target", "op", "args" }, resolved when due
};

class InputScript {
public:
    std::string file;
    std::vector<InputScriptEvent> events;  // in time order

    // A timeline of an hour's play at every frame is far below both.
    static constexpr std::size_t kMaxEvents = 200'000;
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    static std::optional<InputScript> Load(const std::string& path, const InputTable& table,
                                           std::string& error);
    static std::optional<InputScript> Parse(const JsonValue& j, const std::string& file,
                                            const InputTable& table, std::string& error);
};
