/*
 * Translates between key names and KeyCode values in both directions. Letters, digits and
 * punctuation use their character code as the KeyCode value, word keys go through one table, and
 * function keys are computed from F1. Both directions try these in the same order, so a new key
 * must be added where both can see it.
 */
#include "platform/input/KeyCode.h"

#include <cctype>

namespace {
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Keys whose name is not their own character.
constexpr NamedKey kWordKeys[] = {
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"return", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"insert", KeyCode::Insert},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"page up", KeyCode::PageUp},
    {"page down", KeyCode::PageDown},
    {"right shift", KeyCode::RightShift},
    {"left shift", KeyCode::LeftShift},
    {"right ctrl", KeyCode::RightControl},
    {"left ctrl", KeyCode::LeftControl},
    {"right alt", KeyCode::RightAlt},
    {"left alt", KeyCode::LeftAlt},
    {"mouse0", KeyCode::Mouse0},
    {"mouse1", KeyCode::Mouse1},
    {"mouse2", KeyCode::Mouse2},
    {"mouse3", KeyCode::Mouse3},
    {"mouse4", KeyCode::Mouse4},
    {"mouse5", KeyCode::Mouse5},
    {"mouse6", KeyCode::Mouse6},
};
// Eleven characters; the doubled backslash is a single one.
constexpr std::string_view kPunctuation = "'-,./;=[\\]`";

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<KeyCode> FunctionKey(std::string_view n) {
    if (n.size() < 2 || n.size() > 3 || n[0] != 'f') return std::nullopt;
    int number = 0;
    for (char c : n.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // "f12" gives 12 and so F1 + 11; "f0", "f13" and "f01" are refused. F1 to F12 must stay
    // consecutive in the enum.
    if (number < 1 || number > 12 || n[1] == '0') return std::nullopt;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
}
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Names match in any letter case because the input is lowered here; table entries must
    // therefore be lower case.
    std::string n = Lower(name);
    if (n.size() == 1) {
        char c = n[0];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            kPunctuation.find(c) != std::string_view::npos)
            return static_cast<KeyCode>(c);
        return std::nullopt;
    }
    for (const auto& k : kWordKeys)
        if (k.name == n) return k.key;
    return FunctionKey(n);
}

std::string KeyCodeName(KeyCode key) {
    // The range test guards the narrowing to char: code 301 would otherwise become 45 and pass for
    // "-".
    int code = static_cast<int>(key);
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') ||
        (code > 0 && code < 128 && kPunctuation.find(static_cast<char>(code)) != std::string_view::npos))
        return std::string(1, static_cast<char>(code));
    for (const auto& k : kWordKeys)
        if (k.key == key) return std::string(k.name);
    if (code >= static_cast<int>(KeyCode::F1) && code <= static_cast<int>(KeyCode::F12))
        return "f" + std::to_string(code - static_cast<int>(KeyCode::F1) + 1);
    // Not reversible: KeyCodeFromName refuses "none".
    return "none";
}
