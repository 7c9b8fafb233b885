/*
 * Gathers device events and a scripted timeline into one shared state and turns it into a snapshot
 * per frame that the getters read. Feed calls and due script events only change the pending levels
 * and motion; the engine system then runs BeginInputFrame ahead of other systems, which latches
 * keys, buttons, mouse motion, axes and touches in that order. "Down" and "up" queries compare the
 * latest two snapshots. The table loads on the first lookup by name, and the player's saved keys
 * are laid over it later, while the authored copy stays as it was for resetting.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputTable.h"

namespace {
enum class Source { Device, Script };

// A level fed by two sources. A release that comes before any frame saw the press is held back one
// frame (tap), so short taps are not lost between snapshots.
struct KeyState {
    // The levels change as events arrive, between frames.
    bool device = false, script = false, tap = false;
    // These change only in SnapshotKeys, so they stay constant for a whole frame.
    bool held = false, prevHeld = false;
};

struct ButtonState {
    bool script = false, scriptTap = false;
    bool held = false, prevHeld = false;
    // Kept apart from `held`, which also includes keys and pad buttons, so the Scripted queries
    // can answer for the script alone.
    bool scriptHeld = false, scriptPrevHeld = false;
};

struct AxisState {
    float value = 0, raw = 0;  // device, before inversion
    // 0 means the script has no say, and the device value is used.
    float script = 0;
};

struct Finger {
    int id = 0;
    glm::vec2 pos{0, 0}, lastPos{0, 0};
    // `began` starts true and is cleared by the first snapshot that reports the finger.
    bool began = true, ended = false, canceled = false, scripted = false;
    bool gone = false;  // its last frame has been reported
};

struct InputState {
    bool tableTried = false;
    InputTable table;
    InputTable authored;         // the table as loaded, before the player's own keys
    bool bindingsRead = false;   // the saved keys are read on the first frame, after the preferences
    std::array<float, static_cast<int>(PadAxis::Count)> pad{};
    std::array<bool, static_cast<int>(PadButton::Count)> padButtons{};
    // Positions in the table's lists; `axes` and `buttons` below run parallel to those lists and
    // share the same positions.
    std::map<std::string, std::size_t, std::less<>> axisIndex, buttonIndex;
    std::vector<AxisState> axes;
    std::vector<ButtonState> buttons;
    std::array<KeyState, kKeyCodeCount> keys{};
    glm::vec2 mousePos{0, 0}, mouseMotion{0, 0}, mouseDelta{0, 0};
    float wheelMotion = 0, wheelDelta = 0;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    int screenW = 1280, screenH = 720;
    std::optional<InputScript> script;
    std::size_t nextEvent = 0;
    // Problems already logged, keyed by kind and name, so a query repeated every frame logs once.
    std::set<std::string, std::less<>> reported;
};

void BeginInputFrame();

class InputSystem : public EngineSystem {
public:
    void BeginFrame() override { BeginInputFrame(); }
    int order() const override { return -1000; }  // before anything reads input
};

// The first call creates the state and registers the frame system. The engine is given the
// system's address, so it is static too, and it stays registered when Reset replaces the state.
InputState& S() {
    static InputState state;
    static InputSystem system;
    static const bool registered = [] {
        Engine::AddSystem(&system);
        return true;
    }();
    (void)registered;
    return state;
}

void InstallTable(InputTable table) {
    auto& s = S();
    // The copy must be taken before the move on the next line empties the argument.
    s.authored = table;
    s.table = std::move(table);
    // Makes the saved keys be applied again, this time to the new table.
    s.bindingsRead = false;
    s.axisIndex.clear();
    s.buttonIndex.clear();
    // emplace keeps the first entry when a name occurs twice, so later duplicates cannot be
    // reached by name.
    for (std::size_t i = 0; i < s.table.axes.size(); ++i) s.axisIndex.emplace(s.table.axes[i].name, i);
    for (std::size_t i = 0; i < s.table.buttons.size(); ++i)
        s.buttonIndex.emplace(s.table.buttons[i].name, i);
    s.axes.assign(s.table.axes.size(), {});
    s.buttons.assign(s.table.buttons.size(), {});
}

void EnsureTable() {
    auto& s = S();
    if (s.tableTried) return;
    // Set before loading, so a missing or broken table is tried and logged once rather than at
    // each query.
    s.tableTried = true;
    std::string error;
    if (!Input::LoadTable(Input::kDefaultTable, error)) Log::Error(error);
}

void ReportUnknown(const char* kind, std::string_view name) {
    std::string key = std::string(kind) + ":" + std::string(name);
    if (S().reported.insert(key).second)
        Log::Error("unknown input " + std::string(kind) + " \"" + std::string(name) + "\"");
}

// The returned pointers last only until another table is installed, so callers use them at once.
AxisState* FindAxis(std::string_view name, const InputAxisDef** def = nullptr) {
    EnsureTable();
    auto& s = S();
    auto it = s.axisIndex.find(name);
    if (it == s.axisIndex.end()) {
        ReportUnknown("axis", name);
        return nullptr;
    }
    if (def) *def = &s.table.axes[it->second];
    return &s.axes[it->second];
}

ButtonState* FindButton(std::string_view name) {
    EnsureTable();
    auto& s = S();
    auto it = s.buttonIndex.find(name);
    if (it == s.buttonIndex.end()) {
        ReportUnknown("button", name);
        return nullptr;
    }
    return &s.buttons[it->second];
}

const KeyState* FindKey(KeyCode key) {
    int i = static_cast<int>(key);
    // Code 0 is KeyCode::None; it has no state and reads as not held.
    if (i <= 0 || i >= kKeyCodeCount) return nullptr;
    return &S().keys[i];
}

void SetKey(KeyCode key, bool down, Source from) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return;
    auto& k = S().keys[i];
    bool before = k.device || k.script;
    (from == Source::Script ? k.script : k.device) = down;
    // `held` is still false when no snapshot has seen the press. A press and release between two
    // frames thus sets `tap`: the next frame reads held, and the one after reads released.
    if (before && !(k.device || k.script) && !k.held) k.tap = true;
}

void SetScriptButton(ButtonState& b, bool down) {
    if (b.script && !down && !b.scriptHeld) b.scriptTap = true;
    b.script = down;
}

Finger* LiveFinger(int id) {
    // A finger that has ended but is not yet reported is passed over, so a new press with the same
    // id becomes a second touch instead of reviving the old one.
    for (auto& f : S().fingers)
        if (f.id == id && !f.ended && !f.canceled) return &f;
    return nullptr;
}

void Pointer(int id, PointerKind kind, glm::vec2 p, bool hasPosition, Source from) {
    Finger* f = LiveFinger(id);
    if (kind == PointerKind::Down) {
        if (f) {
            f->pos = p;  // the release was lost; carry on with the same finger
            return;
        }
        Finger n;
        n.id = id;
        n.pos = n.lastPos = p;
        n.scripted = from == Source::Script;
        S().fingers.push_back(n);
        return;
    }
    if (!f) return;
    if (hasPosition) f->pos = p;
    // The finger is only marked here; SnapshotTouches removes it after reporting its last phase.
    if (kind == PointerKind::Up) f->ended = true;
    if (kind == PointerKind::Cancel) f->canceled = true;
}

// Finger 0 of the script is also the mouse, so desktop code sees the same gesture.
void ScriptPointer(const InputScriptEvent& e) {
    auto& s = S();
    glm::vec2 p(e.x, e.y);
    Pointer(e.id, e.pointer, p, e.hasPosition, Source::Script);
    if (e.id != 0) return;
    if (e.hasPosition) {
        // The motion has to be taken before the position is overwritten. A press jumps to its
        // place without motion; a later move from (100, 50) to (130, 50) adds (30, 0).
        if (e.pointer != PointerKind::Down) s.mouseMotion += p - s.mousePos;
        s.mousePos = p;
    }
    if (e.pointer == PointerKind::Down) SetKey(KeyCode::Mouse0, true, Source::Script);
    if (e.pointer == PointerKind::Up || e.pointer == PointerKind::Cancel)
        SetKey(KeyCode::Mouse0, false, Source::Script);
}

// Scene paths are looked up when the call is due: the scene may not exist when the script loads.
class LiveSceneContext : public ReadContext {
public:
    Object* ResolvePath(const std::string& path) override { return SceneManager::FindPath(path); }
    bool ReferencesAllowed() const override { return true; }
};

void ScriptCall(const InputScriptEvent& e) {
    LiveSceneContext c;
    c.file = S().script ? S().script->file : "input script";
    EventList<> call;
    try {
        FieldScope at(c, "t=" + std::to_string(e.t));
        // The event holds a single binding while the codec reads a list, hence the array around
        // it. A binding that cannot be read is logged and its call dropped.
        Codec<EventList<>>::Read(call, JsonValue::array({e.binding}), c);
    } catch (const LoadError& error) {
        Log::Error(error.what());
        return;
    }
    call.Invoke();
}

// Writes only the script's side of each level, so device input stays as it is. A name that the
// current table lacks is passed over without a message.
void ApplyScriptEvent(const InputScriptEvent& e) {
    auto& s = S();
    switch (e.kind) {
        case InputScriptEvent::Kind::Axis:
            if (auto it = s.axisIndex.find(e.name); it != s.axisIndex.end())
                s.axes[it->second].script = e.value;
            break;
        case InputScriptEvent::Kind::Button:
            if (auto it = s.buttonIndex.find(e.name); it != s.buttonIndex.end())
                SetScriptButton(s.buttons[it->second], e.down);
            break;
        case InputScriptEvent::Kind::Key:
            SetKey(e.key, e.down, Source::Script);
            break;
        case InputScriptEvent::Kind::Pointer:
            ScriptPointer(e);
            break;
        case InputScriptEvent::Kind::Call:
            ScriptCall(e);
            break;
    }
}

}  // namespace

void Input::ApplyScripted(const InputScriptEvent& e) { ApplyScriptEvent(e); }

namespace {
// A little slack: the game clock is a sum of frame steps, and 60 steps of 1/60 s may land a hair below 1.
constexpr double kDueSlack = 1e-6;

void ApplyDueEvents() {
    auto& s = S();
    if (!s.script) return;
    double now = Time::timeAsDouble();
    auto& events = s.script->events;
    // Events are taken in stored order up to the current game time. One at t = 1 is due when the
    // clock reads 0.9999995, and a long frame applies several at once.
    while (s.nextEvent < events.size() && events[s.nextEvent].t <= now + kDueSlack)
        ApplyScriptEvent(events[s.nextEvent++]);
}

void SnapshotKeys() {
    for (auto& k : S().keys) {
        // The old value must be saved before it is replaced, or presses and releases could not be
        // told from steady levels.
        k.prevHeld = k.held;
        k.held = k.device || k.script || k.tap;
        k.tap = false;
    }
}

// Triggers are judged by their analog level: 0.5 is not yet held, 0.51 is. Their entries in
// `padButtons` are not read.
bool PadHeld(PadButton p) {
    auto& s = S();
    if (p == PadButton::LeftTrigger) return s.pad[static_cast<int>(PadAxis::LeftTrigger)] > kPadTriggerPress;
    if (p == PadButton::RightTrigger) return s.pad[static_cast<int>(PadAxis::RightTrigger)] > kPadTriggerPress;
    return s.padButtons[static_cast<int>(p)];
}

void SnapshotButtons() {
    auto& s = S();
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        auto& b = s.buttons[i];
        b.prevHeld = b.held;
        b.scriptPrevHeld = b.scriptHeld;
        b.scriptHeld = b.script || b.scriptTap;
        b.scriptTap = false;
        bool byKey = false;
        // Reads the key snapshot, so SnapshotKeys must have run first in the same frame.
        for (KeyCode k : s.table.buttons[i].keys) byKey = byKey || s.keys[static_cast<int>(k)].held;
        for (PadButton p : s.table.buttons[i].pad) byKey = byKey || PadHeld(p);
        b.held = byKey || b.scriptHeld;
    }
}

// Stops at `to` instead of stepping past it: from 0.98 towards 1 by 0.06 gives 1.
float MoveTowards(float from, float to, float step) {
    if (from < to) return std::min(from + step, to);
    return std::max(from - step, to);
}

bool KeyHeld(KeyCode k) {
    return k != KeyCode::None && S().keys[static_cast<int>(k)].held;
}

void UpdateKeyAxis(const InputAxisDef& def, AxisState& a, float dt) {
    auto& s = S();
    switch (def.mouse) {
        // Mouse motion is already an amount per frame, so it is scaled by the sensitivity but not
        // by dt, and no easing applies.
        case MouseAxis::X:
            a.raw = a.value = s.mouseDelta.x * def.sensitivity;
            return;
        case MouseAxis::Y:
            a.raw = a.value = -s.mouseDelta.y * def.sensitivity;
            return;
        case MouseAxis::Wheel:
            a.raw = a.value = s.wheelDelta * def.sensitivity;
            return;
        case MouseAxis::None:
            break;
    }
    // Gives -1, 0 or 1. Opposite directions held together cancel out, and the value then falls
    // back by `gravity` as if nothing were held.
    float target = float(KeyHeld(def.positive) || KeyHeld(def.altPositive)) -
                   float(KeyHeld(def.negative) || KeyHeld(def.altNegative));
    a.raw = target;
    if (target != 0) {
        // With `snap`, reversing starts from 0 instead of easing back through it. At -0.5 with
        // sensitivity 3 and dt 0.02, the step of 0.06 gives 0.06 with snap and -0.44 without.
        if (def.snap && a.value * target < 0) a.value = 0;
        a.value = MoveTowards(a.value, target, def.sensitivity * dt);
    } else {
        a.value = MoveTowards(a.value, 0, def.gravity * dt);
    }
}

// A stick past its dead zone speaks over the keys and the mouse of the same axis.
void UpdateAxis(const InputAxisDef& def, AxisState& a, float dt) {
    UpdateKeyAxis(def, a, dt);
    if (def.pad == PadAxis::None) return;
    float v = S().pad[static_cast<int>(def.pad)];
    // Overwrites the eased value too, so when the stick returns to the dead zone a key axis falls
    // back from the stick's last value. The level is not rescaled: just past 0.2 it starts near
    // 0.2 times the pad sensitivity.
    if (std::abs(v) > kPadDeadZone) a.raw = a.value = v * def.padSensitivity;
}

// Gives the preference key, such as "Key Jump" for a button or "Key Horizontal +" and "Key
// Horizontal -" for an axis. Changing the format would lose the keys players have saved.
std::string BindingKey(std::string_view name, int sign) {
    std::string key = "Key " + std::string(name);
    if (sign > 0) key += " +";
    if (sign < 0) key += " -";
    return key;
}

InputButtonDef* ButtonDef(std::string_view name) {
    auto& s = S();
    auto it = s.buttonIndex.find(name);
    return it == s.buttonIndex.end() ? nullptr : &s.table.buttons[it->second];
}

// Axes driven by the mouse have no keys to change, so they give null just like unknown names.
InputAxisDef* KeyAxisDef(std::string_view name) {
    auto& s = S();
    auto it = s.axisIndex.find(name);
    if (it == s.axisIndex.end() || s.table.axes[it->second].mouse != MouseAxis::None) return nullptr;
    return &s.table.axes[it->second];
}

// Puts `key` in the slot of a button (sign 0: its first key) or of one direction of a key axis.
bool Bind(std::string_view name, int sign, KeyCode key) {
    if (key == KeyCode::None) return false;
    if (sign == 0) {
        InputButtonDef* b = ButtonDef(name);
        if (!b) return false;
        if (b->keys.empty()) b->keys.push_back(key);
        else b->keys[0] = key;
        return true;
    }
    InputAxisDef* a = KeyAxisDef(name);
    if (!a) return false;
    (sign > 0 ? a->positive : a->negative) = key;
    return true;
}

// A saved key that no longer names a key, or a name no longer in the table, is passed over.
void ReadSavedBindings() {
    auto& s = S();
    s.bindingsRead = true;
    auto apply = [](std::string_view name, int sign) {
        std::string saved = Prefs::GetString(BindingKey(name, sign));
        if (saved.empty()) return;
        if (auto key = KeyCodeFromName(saved)) Bind(name, sign, *key);
    };
    // Walks the authored table while Bind edits the live one, so the copy used for resetting is
    // left alone.
    for (const auto& b : s.authored.buttons) apply(b.name, 0);
    for (const auto& a : s.authored.axes)
        if (a.mouse == MouseAxis::None) {
            apply(a.name, 1);
            apply(a.name, -1);
        }
}

void SnapshotTouches() {
    auto& s = S();
    s.touches.clear();
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.lastPos;
        // Began is reported before an end or cancel, so a finger pressed and lifted between two
        // frames still gives Began in one frame and Ended in the next.
        if (f.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.began = false;
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
            f.gone = true;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
            f.gone = true;
        } else {
            t.phase = t.deltaPosition != glm::vec2(0, 0) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.lastPos = f.pos;
        s.touches.push_back(t);
    }
    // Removed only after the loop, once the last phase is in `touches`.
    std::erase_if(s.fingers, [](const Finger& f) { return f.gone; });
}

// The order matters: script events come before the snapshots so that they count in this frame, and
// the axes come after keys and mouse motion because they read both.
void BeginInputFrame() {
    auto& s = S();
    if (!s.bindingsRead && s.tableTried) ReadSavedBindings();
    ApplyDueEvents();
    SnapshotKeys();
    SnapshotButtons();
    s.mouseDelta = s.mouseMotion;
    // Motion that arrives from here on belongs to the next frame.
    s.mouseMotion = {0, 0};
    s.wheelDelta = s.wheelMotion;
    s.wheelMotion = 0;
    // Unscaled time lets key axes keep easing when the game's time scale changes.
    float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < s.axes.size(); ++i) UpdateAxis(s.table.axes[i], s.axes[i], dt);
    SnapshotTouches();
}

float Signed(const InputAxisDef* def, float v) {
    return def->invert ? -v : v;
}
}  // namespace

// ---- named axes and buttons ------------------------------------------------------------------------
float Input::GetAxis(std::string_view name) {
    const InputAxisDef* def = nullptr;
    auto* a = FindAxis(name, &def);
    if (!a) return 0;
    // A scripted value other than 0 wins and is returned as written, without the inversion that
    // device values get.
    return a->script != 0 ? a->script : Signed(def, a->value);
}

float Input::GetAxisRaw(std::string_view name) {
    const InputAxisDef* def = nullptr;
    auto* a = FindAxis(name, &def);
    if (!a) return 0;
    return a->script != 0 ? a->script : Signed(def, a->raw);
}

bool Input::GetButton(std::string_view name) {
    auto* b = FindButton(name);
    return b && b->held;
}
bool Input::GetButtonDown(std::string_view name) {
    auto* b = FindButton(name);
    // True for the one frame in which the level changed, since it compares this snapshot with the
    // one before.
    return b && b->held && !b->prevHeld;
}
bool Input::GetButtonUp(std::string_view name) {
    auto* b = FindButton(name);
    return b && !b->held && b->prevHeld;
}

// ---- keys, mouse, touches --------------------------------------------------------------------------
bool Input::GetKey(KeyCode key) {
    auto* k = FindKey(key);
    return k && k->held;
}
bool Input::GetKeyDown(KeyCode key) {
    auto* k = FindKey(key);
    return k && k->held && !k->prevHeld;
}
bool Input::GetKeyUp(KeyCode key) {
    auto* k = FindKey(key);
    return k && !k->held && k->prevHeld;
}

namespace {
KeyCode MouseKey(int button) {
    // A button out of range becomes None, which both the queries and SetKey ignore.
    if (button < 0 || button >= kMouseButtonCount) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}
glm::vec2 Input::mousePosition() {
    return S().mousePos;
}
glm::vec2 Input::mouseDelta() {
    return S().mouseDelta;
}
float Input::mouseScrollDelta() {
    return S().wheelDelta;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// `index` is a position in this frame's list, not a finger id, and the same finger may move to
// another position as others end.
Touch Input::GetTouch(int index) {
    auto& s = S();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        // Once per index: a caller that polls every frame must not flood the log.
        if (s.reported.insert("touch:" + std::to_string(index)).second)
            Log::Error("touch index " + std::to_string(index) + " read while " +
                       std::to_string(s.touches.size()) + " touches are down");
        return {};
    }
    return s.touches[index];
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("screen size must be positive");
        return;
    }
    S().screenW = width;
    S().screenH = height;
}
int Input::screenWidth() {
    return S().screenW;
}
int Input::screenHeight() {
    return S().screenH;
}

// ---- the input table -------------------------------------------------------------------------------
bool Input::LoadTable(const std::string& assetPath, std::string& error) {
    // Even a failed load counts as tried, so the default table is not loaded in its place later.
    // On failure the table in use stays.
    S().tableTried = true;
    auto table = InputTable::Load(assetPath, error);
    if (!table) return false;
    InstallTable(std::move(*table));
    return true;
}

// ---- device events ---------------------------------------------------------------------------------
void Input::FeedKey(KeyCode key, bool down) {
    SetKey(key, down, Source::Device);
}
void Input::FeedMouseButton(int button, bool down) {
    SetKey(MouseKey(button), down, Source::Device);
}
void Input::FeedMouseMotion(float dx, float dy) {
    S().mouseMotion += glm::vec2(dx, dy);
}
// Takes effect at once and adds no motion; the delta comes from FeedMouseMotion.
void Input::FeedMousePosition(float x, float y) {
    S().mousePos = {x, y};
}
void Input::FeedMouseWheel(float dy) {
    S().wheelMotion += dy;
}
void Input::FeedPointer(int id, PointerKind kind, float x, float y) {
    Pointer(id, kind, {x, y}, true, Source::Device);
}

void Input::FeedPadAxis(PadAxis axis, float value) {
    int i = static_cast<int>(axis);
    // A value that is not finite is dropped and the last level kept, because clamp would let NaN
    // through.
    if (i <= 0 || i >= static_cast<int>(PadAxis::Count) || !std::isfinite(value)) return;
    S().pad[i] = std::clamp(value, -1.f, 1.f);
}
void Input::FeedPadButton(PadButton button, bool down) {
    int i = static_cast<int>(button);
    if (i <= 0 || i >= static_cast<int>(PadButton::Count)) return;
    S().padButtons[i] = down;
}

void Input::ReleaseDevice() {
    S().pad.fill(0);
    S().padButtons.fill(false);
    for (int i = 1; i < kKeyCodeCount; ++i) SetKey(static_cast<KeyCode>(i), false, Source::Device);
    // Scripted fingers and script levels go on, so losing focus does not disturb a running script.
    for (auto& f : S().fingers)
        if (!f.scripted) f.canceled = true;
}

// ---- scripted timeline -----------------------------------------------------------------------------
bool Input::LoadScript(const std::string& path, std::string& error) {
    EnsureTable();
    // The new script is loaded before the old one is cleared, so a failed load leaves the old one
    // running.
    auto script = InputScript::Load(path, S().table, error);
    if (!script) return false;
    ClearScript();
    S().script = std::move(*script);
    return true;
}

void Input::ClearScript() {
    auto& s = S();
    s.script.reset();
    s.nextEvent = 0;
    // Releases everything the script still held; without this a key pressed by its last event
    // would stay down.
    for (int i = 1; i < kKeyCodeCount; ++i) SetKey(static_cast<KeyCode>(i), false, Source::Script);
    for (auto& b : s.buttons) SetScriptButton(b, false);
    for (auto& a : s.axes) a.script = 0;
    for (auto& f : s.fingers)
        if (f.scripted) f.canceled = true;
}

// True as soon as the last event has been applied, even if it left a key held, and also when there
// is no script.
bool Input::scriptFinished() {
    auto& s = S();
    return !s.script || s.nextEvent >= s.script->events.size();
}

float Input::ScriptedAxis(std::string_view name) {
    auto* a = FindAxis(name);
    return a ? a->script : 0;
}
bool Input::ScriptedButton(std::string_view name) {
    auto* b = FindButton(name);
    return b && b->scriptHeld;
}
bool Input::ScriptedButtonDown(std::string_view name) {
    auto* b = FindButton(name);
    return b && b->scriptHeld && !b->scriptPrevHeld;
}
bool Input::ScriptedButtonUp(std::string_view name) {
    auto* b = FindButton(name);
    return b && !b->scriptHeld && b->scriptPrevHeld;
}

// ---- the player's own keys ----------------------------------------------------------------------------
bool Input::Rebind(std::string_view name, int sign, KeyCode key) {
    EnsureTable();
    if (!S().bindingsRead) ReadSavedBindings();
    // Saved only once the key has been accepted, so an unknown name or KeyCode::None leaves no
    // entry in the preferences.
    if (!Bind(name, sign, key)) return false;
    Prefs::SetString(BindingKey(name, sign), KeyCodeName(key));
    return true;
}

KeyCode Input::BoundKey(std::string_view name, int sign) {
    EnsureTable();
    // Read here as well, so a settings screen that asks before the first frame sees the player's
    // keys.
    if (!S().bindingsRead) ReadSavedBindings();
    if (sign == 0) {
        InputButtonDef* b = ButtonDef(name);
        return b && !b->keys.empty() ? b->keys[0] : KeyCode::None;
    }
    InputAxisDef* a = KeyAxisDef(name);
    return a ? (sign > 0 ? a->positive : a->negative) : KeyCode::None;
}

void Input::ResetBindings() {
    EnsureTable();
    auto& s = S();
    for (const auto& b : s.authored.buttons) Prefs::DeleteKey(BindingKey(b.name, 0));
    for (const auto& a : s.authored.axes) {
        Prefs::DeleteKey(BindingKey(a.name, 1));
        Prefs::DeleteKey(BindingKey(a.name, -1));
    }
    // Both tables list their entries in the same order, so the name indexes and current levels
    // stay valid.
    s.table = s.authored;
    s.bindingsRead = true;
}

// Of several keys pressed in the same frame, the one with the lowest code is returned. Mouse
// buttons and scripted keys count too.
KeyCode Input::KeyPressedThisFrame() {
    auto& s = S();
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (s.keys[i].held && !s.keys[i].prevHeld) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

void Input::Reset() {
    auto& s = S();
    // The authored table is rescued before the state is replaced, so it need not be loaded again.
    // Saved keys are not deleted; InstallTable marks them to be read once more.
    InputTable table = std::move(s.authored);
    bool tried = s.tableTried;
    s = InputState{};
    if (tried) InstallTable(std::move(table));
    s.tableTried = tried;
}
