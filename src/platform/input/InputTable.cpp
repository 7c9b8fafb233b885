/*
 * Turns the JSON of an input table into axis and button definitions, refusing anything malformed.
 * Parse runs ReadList once per section, and ReadList hands each element to ReadAxis or ReadButton,
 * which use the small field readers. They all share one ReadContext: FieldScope objects record the
 * path to the current field, and Fail leaves by throwing a LoadError that Parse turns into the
 * error text. The readers depend on Fail not returning, since they use the checked value right
 * after it.
 */
#include "platform/input/InputTable.h"

#include <cmath>
#include <set>

#include "platform/core/Assets.h"

namespace {
// Runs before the fields are read, so a misspelt optional field such as "sensitivty" is an error
// rather than a silent default.
void CheckKeys(const JsonValue& o, std::initializer_list<const char*> allowed, ReadContext& c) {
    for (auto& [key, value] : o.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) {
            FieldScope s(c, key);
            c.Fail("unknown field");
        }
    }
}

// Does not yield KeyCode::None for the text "none": that name is not in the key tables, so it
// fails like a typo. A key is left unset by omitting the field.
KeyCode ReadKey(const JsonValue& j, ReadContext& c) {
    if (!j.is_string()) c.Fail("expected a key name");
    auto key = KeyCodeFromName(j.get<std::string>());
    if (!key) c.Fail("unknown key name \"" + j.get<std::string>() + "\"");
    return *key;
}

void ReadOptionalKey(const JsonValue& o, const char* field, KeyCode& out, ReadContext& c) {
    auto it = o.find(field);
    if (it == o.end()) return;
    FieldScope s(c, field);
    out = ReadKey(*it, c);
}

// An absent field leaves `out` untouched, so the caller's default stands. Accepted values run from
// 0 to 1e6 inclusive, which also keeps the narrowing to float in range.
void ReadNumber(const JsonValue& o, const char* field, float& out, ReadContext& c) {
    auto it = o.find(field);
    if (it == o.end()) return;
    FieldScope s(c, field);
    if (!it->is_number() || !std::isfinite(it->get<double>())) c.Fail("expected a number");
    if (it->get<double>() < 0) c.Fail("must not be negative");
    if (it->get<double>() > 1e6) c.Fail("out of range");
    out = it->get<float>();
}

void ReadFlag(const JsonValue& o, const char* field, bool& out, ReadContext& c) {
    auto it = o.find(field);
    if (it == o.end()) return;
    FieldScope s(c, field);
    if (!it->is_boolean()) c.Fail("expected true or false");
    out = it->get<bool>();
}

std::string ReadName(const JsonValue& o, std::set<std::string>& seen, ReadContext& c) {
    // Opened before the lookup so that a missing name is reported against "name" and not just
    // against its element.
    FieldScope s(c, "name");
    auto it = o.find("name");
    if (it == o.end()) c.Fail("missing");
    if (!it->is_string() || it->get<std::string>().empty()) c.Fail("expected a name");
    std::string name = it->get<std::string>();
    if (!seen.insert(name).second) c.Fail("\"" + name + "\" is defined twice");
    return name;
}

MouseAxis ReadMouseAxis(const JsonValue& j, ReadContext& c) {
    FieldScope s(c, "mouse");
    if (j == "x") return MouseAxis::X;
    if (j == "y") return MouseAxis::Y;
    if (j == "wheel") return MouseAxis::Wheel;
    c.Fail("expected \"x\", \"y\" or \"wheel\"");
}

InputAxisDef ReadAxis(const JsonValue& o, std::set<std::string>& seen, ReadContext& c) {
    if (!o.is_object()) c.Fail("expected a record");
    CheckKeys(o,
              {"name", "positive", "negative", "altPositive", "altNegative", "mouse", "gravity",
               "sensitivity", "snap", "invert", "pad", "padSensitivity"},
              c);
    InputAxisDef a;
    a.name = ReadName(o, seen, c);
    ReadOptionalKey(o, "positive", a.positive, c);
    ReadOptionalKey(o, "negative", a.negative, c);
    ReadOptionalKey(o, "altPositive", a.altPositive, c);
    ReadOptionalKey(o, "altNegative", a.altNegative, c);
    // Needed by the mouse and pad checks below, so it must follow all four key reads.
    bool hasKeys = a.positive != KeyCode::None || a.negative != KeyCode::None ||
                   a.altPositive != KeyCode::None || a.altNegative != KeyCode::None;
    if (auto it = o.find("pad"); it != o.end()) {
        FieldScope p(c, "pad");
        auto axis = it->is_string() ? PadAxisFromName(it->get<std::string>()) : std::nullopt;
        if (!axis) c.Fail("expected a stick or trigger name (\"leftx\", \"righttrigger\", ...)");
        a.pad = *axis;
    }
    ReadNumber(o, "padSensitivity", a.padSensitivity, c);
    if (auto it = o.find("mouse"); it != o.end()) {
        a.mouse = ReadMouseAxis(*it, c);
        // A mouse axis scales motion instead of ramping, so it gets a smaller default than the
        // struct's 3. This has to come before the "sensitivity" read below, or it would overwrite
        // a value given in the table.
        a.sensitivity = 0.1f;
        if (hasKeys) c.Fail("a mouse axis takes no keys");
    } else if (!hasKeys && a.pad == PadAxis::None) {
        c.Fail("needs \"positive\", \"negative\", \"mouse\" or \"pad\"");
    }
    ReadNumber(o, "gravity", a.gravity, c);
    ReadNumber(o, "sensitivity", a.sensitivity, c);
    ReadFlag(o, "snap", a.snap, c);
    ReadFlag(o, "invert", a.invert, c);
    return a;
}

InputButtonDef ReadButton(const JsonValue& o, std::set<std::string>& seen, ReadContext& c) {
    if (!o.is_object()) c.Fail("expected a record");
    CheckKeys(o, {"name", "keys", "pad"}, c);
    InputButtonDef b;
    b.name = ReadName(o, seen, c);
    if (auto it = o.find("pad"); it != o.end()) {
        FieldScope s(c, "pad");
        if (!it->is_array()) c.Fail("expected a list of pad button names");
        for (std::size_t i = 0; i < it->size(); ++i) {
            FieldScope e(c, "[" + std::to_string(i) + "]");
            const JsonValue& n = (*it)[i];
            auto button = n.is_string() ? PadButtonFromName(n.get<std::string>()) : std::nullopt;
            if (!button) c.Fail("expected a pad button name (\"a\", \"righttrigger\", ...)");
            b.pad.push_back(*button);
        }
    }
    // The pad list is read first because it decides whether "keys" may be absent or empty: with
    // "pad": ["a"] both are accepted, without a pad button both fail.
    FieldScope s(c, "keys");
    auto it = o.find("keys");
    if (it == o.end()) {
        if (b.pad.empty()) c.Fail("missing");
        return b;
    }
    if (!it->is_array() || (it->empty() && b.pad.empty())) c.Fail("expected a list of key names");
    for (std::size_t i = 0; i < it->size(); ++i) {
        FieldScope e(c, "[" + std::to_string(i) + "]");
        b.keys.push_back(ReadKey((*it)[i], c));
    }
    return b;
}

// A missing section gives an empty list, so a table with only "axes" is valid.
template <class Def, class Fn>
std::vector<Def> ReadList(const JsonValue& j, const char* field, Fn read, ReadContext& c) {
    std::vector<Def> out;
    auto it = j.find(field);
    if (it == j.end()) return out;
    FieldScope s(c, field);
    if (!it->is_array()) c.Fail("expected a list");
    // One set per call, so an axis and a button may share a name while two axes may not.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < it->size(); ++i) {
        FieldScope e(c, "[" + std::to_string(i) + "]");
        out.push_back(read((*it)[i], seen, c));
    }
    return out;
}
}  // namespace

std::optional<InputTable> InputTable::Parse(const JsonValue& j, const std::string& file, std::string& error) {
    ReadContext c;
    c.file = file;
    // The first fault ends the load; the partly filled table is dropped and `error` holds that one
    // message.
    try {
        if (!j.is_object()) c.Fail("expected a record with \"axes\" and \"buttons\"");
        CheckKeys(j, {"axes", "buttons"}, c);
        InputTable t;
        t.axes = ReadList<InputAxisDef>(j, "axes", ReadAxis, c);
        t.buttons = ReadList<InputButtonDef>(j, "buttons", ReadButton, c);
        return t;
    } catch (const LoadError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<InputTable> InputTable::Load(const std::string& assetPath, std::string& error) {
    auto j = Assets::ReadJson(assetPath, error);
    if (!j) return std::nullopt;
    // The full path goes in only as the source name for error messages.
    return Parse(*j, Assets::FullPath(assetPath), error);
}
