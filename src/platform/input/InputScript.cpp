/*
 * Turns a JSON input timeline into a checked list of events, or into an error text that names the
 * file and field. Load reads a bounded file and parses the JSON, then hands it to Parse, which
 * walks the list with a single EventReader. The reader checks names against the input table and
 * call arguments against the registry, and it remembers the last time and the fingers that are
 * down, so events must be read in list order. Failures inside the reader are thrown as LoadError
 * and turned into the error string in Parse.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/Json.h"

namespace {
// Far beyond any screen or time, and still exact enough as a float.
constexpr double kLargest = 1e7;

// Reads a call's arguments without a scene: object paths are looked up only when the call is due.
class NoSceneContext : public ReadContext {
public:
    // Takes over the file and the field path reached so far, so a bad call argument is reported at
    // the same event as any other mistake.
    explicit NoSceneContext(const ReadContext& c) {
        file = c.file;
        fieldPath = c.fieldPath;
    }
    // Drops the deferred work: at load there is no scene for it to run against.
    void Defer(std::function<void()>) override {}
    // Answers yes so that an object path among the arguments is not turned down merely because no
    // scene is present.
    bool ReferencesAllowed() const override { return true; }
};

// What an operation can take: a flag, a number, a text or object path, nothing, or [x, y, z].
bool IsArgument(const JsonValue& a) {
    if (a.is_null() || a.is_boolean() || a.is_number() || a.is_string()) return true;
    // A list passes only with exactly three numbers: [1, 2, 3] is taken, while [], [1, 2] and [1,
    // 2, "3"] are not.
    return a.is_array() && a.size() == 3 &&
           std::all_of(a.begin(), a.end(), [](const JsonValue& x) { return x.is_number(); });
}

// One reader serves one timeline, because its time and finger state carry over from event to
// event.
class EventReader {
public:
    // Both are kept as references, so the table and the context must outlive the reader.
    EventReader(const InputTable& table, ReadContext& c) : table_(table), c_(c) {}

    InputScriptEvent Read(const JsonValue& o) {
        if (!o.is_object()) c_.Fail("expected a record");
        InputScriptEvent e;
        e.t = Number(o, "t");
        if (e.t < 0) Fail("t", "must not be negative");
        // Equal times are allowed: 0.5 then 0.5 passes, 0.5 then 0.4 fails.
        if (e.t < lastT_) Fail("t", "events must be in time order");
        lastT_ = e.t;
        // Each contains() adds 0 or 1, so an event with both "key" and "button" gives 2 and one
        // with neither a kind nor a call gives 0; both are refused.
        int kinds = o.contains("axis") + o.contains("button") + o.contains("key") + o.contains("pointer") +
                    o.contains("call");
        if (kinds != 1) c_.Fail("needs exactly one of \"axis\", \"button\", \"key\", \"pointer\" or \"call\"");
        // Exactly one kind is present by now, so the final else can only be a pointer event.
        if (o.contains("axis"))
            ReadAxis(o, e);
        else if (o.contains("button"))
            ReadButton(o, e);
        else if (o.contains("key"))
            ReadKey(o, e);
        else if (o.contains("call"))
            ReadCall(o, e);
        else
            ReadPointer(o, e);
        return e;
    }

private:
    // Adds the field to the path just for this message; the throw then unwinds the scope.
    [[noreturn]] void Fail(const char* field, const std::string& message) {
        FieldScope s(c_, field);
        c_.Fail(message);
    }
    // Rejects any field outside the given list, with "t" accepted for every kind. A "down" on an
    // axis event therefore fails under its own name.
    void Allow(const JsonValue& o, std::initializer_list<const char*> allowed) {
        for (auto& [key, value] : o.items()) {
            bool known = key == "t";
            for (const char* a : allowed) known = known || key == a;
            if (!known) Fail(key.c_str(), "unknown field");
        }
    }
    double Number(const JsonValue& o, const char* field) {
        auto it = o.find(field);
        if (it == o.end()) Fail(field, "missing");
        if (!it->is_number() || !std::isfinite(it->get<double>())) Fail(field, "expected a number");
        // The limit is inclusive and applies to times, axis values and positions alike, before any
        // of them is narrowed to float.
        if (std::abs(it->get<double>()) > kLargest) Fail(field, "out of range");
        return it->get<double>();
    }
    bool Flag(const JsonValue& o, const char* field) {
        auto it = o.find(field);
        if (it == o.end()) Fail(field, "missing");
        // Numbers are not converted: "down": 1 fails.
        if (!it->is_boolean()) Fail(field, "expected true or false");
        return it->get<bool>();
    }
    std::string Text(const JsonValue& o, const char* field) {
        auto it = o.find(field);
        if (it == o.end()) Fail(field, "missing");
        if (!it->is_string()) Fail(field, "expected a name");
        return it->get<std::string>();
    }
    void ReadAxis(const JsonValue& o, InputScriptEvent& e) {
        Allow(o, {"axis", "value"});
        e.kind = InputScriptEvent::Kind::Axis;
        e.name = Text(o, "axis");
        bool known = false;
        // The match is exact, including case, so "vertical" does not find "Vertical".
        for (auto& a : table_.axes) known = known || a.name == e.name;
        if (!known) Fail("axis", "unknown axis \"" + e.name + "\"");
        e.value = static_cast<float>(Number(o, "value"));
    }
    void ReadButton(const JsonValue& o, InputScriptEvent& e) {
        Allow(o, {"button", "down"});
        e.kind = InputScriptEvent::Kind::Button;
        e.name = Text(o, "button");
        bool known = false;
        for (auto& b : table_.buttons) known = known || b.name == e.name;
        if (!known) Fail("button", "unknown button \"" + e.name + "\"");
        e.down = Flag(o, "down");
    }
    void ReadKey(const JsonValue& o, InputScriptEvent& e) {
        Allow(o, {"key", "down"});
        e.kind = InputScriptEvent::Kind::Key;
        std::string name = Text(o, "key");
        auto key = KeyCodeFromName(name);
        if (!key) Fail("key", "unknown key name \"" + name + "\"");
        // Only the key code is kept; the event's name stays empty for this kind.
        e.key = *key;
        e.down = Flag(o, "down");
    }
    void ReadCall(const JsonValue& o, InputScriptEvent& e) {
        Allow(o, {"call", "op", "args"});
        e.kind = InputScriptEvent::Kind::Call;
        std::string op = Text(o, "op");
        e.binding = {{"target", Text(o, "call")}, {"op", op}};
        auto it = o.find("args");
        // Stays in force to the end of the method, so a wrong argument count is reported under
        // "args" even when that field was left out.
        FieldScope s(c_, "args");
        if (it != o.end()) {
            if (!it->is_array()) c_.Fail("expected a list");
            for (std::size_t i = 0; i < it->size(); ++i)
                if (!IsArgument((*it)[i])) {
                    FieldScope si(c_, "[" + std::to_string(i) + "]");
                    c_.Fail("expected true or false, a number, a text, an object path, null or [x, y, z]");
                }
            e.binding["args"] = *it;
        }
        // A missing "args" is checked as an empty list, though the binding itself then gets no
        // "args" entry.
        CheckArguments(op, it != o.end() ? *it : JsonValue::array());
    }
    // An operation the registry knows by that name is checked now; one it does not know (or that only
    // the target's own type has) is looked up, and reported if missing, when the call is due.
    void CheckArguments(const std::string& opName, const JsonValue& args) {
        // Splits at the last dot: "PostProcessingManager.SetGreyScale" gives the type before it
        // and the operation after it.
        auto dot = opName.rfind('.');
        if (dot == std::string::npos) return;
        const TypeInfo* type = Registry::Find(opName.substr(0, dot));
        const OpInfo* op = type ? type->FindOp(opName.substr(dot + 1)) : nullptr;
        if (!op) return;
        if (args.size() != op->arity)
            c_.Fail(opName + " takes " + std::to_string(op->arity) + " arguments, " +
                    std::to_string(args.size()) + " given");
        // The parsed values are thrown away; the parse runs only so that arguments of the wrong
        // shape fail now.
        NoSceneContext shape(c_);
        std::vector<Arg> parsed;
        op->parse(parsed, args, shape);
    }
    void ReadPointer(const JsonValue& o, InputScriptEvent& e) {
        Allow(o, {"pointer", "x", "y", "id"});
        e.kind = InputScriptEvent::Kind::Pointer;
        std::string kind = Text(o, "pointer");
        if (kind == "down")
            e.pointer = PointerKind::Down;
        else if (kind == "move")
            e.pointer = PointerKind::Move;
        else if (kind == "up")
            e.pointer = PointerKind::Up;
        else if (kind == "cancel")
            e.pointer = PointerKind::Cancel;
        else
            Fail("pointer", "expected \"down\", \"move\", \"up\" or \"cancel\"");
        if (auto it = o.find("id"); it != o.end()) {
            // The integer test comes first, so 1.5 is refused rather than cut to 1, and the upper
            // bound keeps the later conversion to int within range.
            if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000)
                Fail("id", "expected a finger number from 0");
            e.id = it->get<int>();
        }
        bool needsPosition = e.pointer == PointerKind::Down || e.pointer == PointerKind::Move;
        // One coordinate demands the other: an "up" with only "x" fails with "y" missing.
        e.hasPosition = needsPosition || o.contains("x") || o.contains("y");
        if (e.hasPosition) {
            e.x = static_cast<float>(Number(o, "x"));
            e.y = static_cast<float>(Number(o, "y"));
        }
        TrackFinger(e);
    }
    // A move or release of a finger that is not down would be silently dropped during play.
    void TrackFinger(const InputScriptEvent& e) {
        // For one finger, down, move, up, down passes; a second down before the up fails, as does
        // a move after it. Up and cancel both free the id for reuse.
        bool isDown = fingers_.count(e.id) != 0;
        if (e.pointer == PointerKind::Down) {
            if (isDown) Fail("pointer", "finger " + std::to_string(e.id) + " is already down");
            fingers_.insert(e.id);
            return;
        }
        if (!isDown) Fail("pointer", "finger " + std::to_string(e.id) + " is not down");
        if (e.pointer != PointerKind::Move) fingers_.erase(e.id);
    }

    const InputTable& table_;
    ReadContext& c_;
    double lastT_ = 0;
    std::set<int> fingers_;
};
}  // namespace

// The script is built locally and returned only when complete, so one bad event yields no script
// at all.
std::optional<InputScript> InputScript::Parse(const JsonValue& j, const std::string& file,
                                              const InputTable& table, std::string& error) {
    ReadContext c;
    c.file = file;
    try {
        if (!j.is_object() || !j.contains("events")) c.Fail("expected a record with \"events\"");
        for (auto& [key, value] : j.items())
            if (key != "events") {
                FieldScope s(c, key);
                c.Fail("unknown field");
            }
        const JsonValue& list = j.at("events");
        FieldScope s(c, "events");
        if (!list.is_array()) c.Fail("expected a list");
        if (list.size() > kMaxEvents) c.Fail(fmt::format("{} events; a timeline holds at most {}", list.size(), kMaxEvents));
        InputScript script;
        script.file = file;
        EventReader reader(table, c);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Scopes nest, so a bad time in the fourth event is reported under "events", then
            // "[3]", then "t".
            FieldScope e(c, "[" + std::to_string(i) + "]");
            script.events.push_back(reader.Read(list[i]));
        }
        return script;
    } catch (const LoadError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<InputScript> InputScript::Load(const std::string& path, const InputTable& table,
                                             std::string& error) {
    // Only a regular file of bounded size: a FIFO would hang the start, a huge file exhaust memory.
    auto text = Files::ReadText(path, kMaxBytes);
    if (!text) {
        error = path + ": cannot be read (a regular file of at most " + std::to_string(kMaxBytes) + " bytes)";
        return std::nullopt;
    }
    auto j = Json::Parse(*text, path, error);
    if (!j) return std::nullopt;
    // The path doubles as the source name in the messages.
    return Parse(*j, path, table, error);
}
