#include "platform/core/Prefs.h"

#include <fmt/core.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue>;

static PrefMap g_values;
static bool g_loaded = false;
static std::string g_loadedFrom;

std::string Prefs::FilePath() {
    return Files::persistentDataPath() + "/prefs.json";
}

static void EnsureLoaded() {
    // Comparing paths makes a changed data folder take effect at the next access, without an
    // explicit Load.
    if (!g_loaded || g_loadedFrom != Prefs::FilePath()) Prefs::Load();
}

// ---- file format: one JSON object; JSON's own integer/float/string kinds carry the types --------

// A value of the right kind but past what it can hold is clamped; one of no kind a preference has is
// dropped. Either way the rest of the file is kept and the field is named in the log.
static std::optional<PrefValue> ValueFromJson(const nlohmann::json& v, const std::string& key) {
    auto repaired = [&key](const std::string& what) {
        Log::Error(fmt::format("{}: {}: {}", g_loadedFrom, key, what));
    };
    if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT_MAX)) return PrefValue(static_cast<int>(n));
        repaired(fmt::format("{} is past the largest whole number; {} is used", n, INT_MAX));
        return PrefValue(INT_MAX);
    }
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return PrefValue(static_cast<int>(n));
        int bound = n < 0 ? INT_MIN : INT_MAX;
        repaired(fmt::format("{} is past the whole numbers; {} is used", n, bound));
        return PrefValue(bound);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Short forms such as 3.4028235e38 lie just above FLT_MAX yet round to it; from the
        // halfway point to 2^128 on, they would round to infinity.
        if (std::isfinite(d) && std::fabs(d) < 0x1.ffffffp127) return PrefValue(static_cast<float>(d));
        repaired(fmt::format("{} is not a number a preference can hold; the key is dropped", v.dump()));
        return std::nullopt;
    }
    if (v.is_string()) return PrefValue(v.get<std::string>());
    repaired(fmt::format("a {} is not a preference; the key is dropped", v.type_name()));
    return std::nullopt;
}

static std::optional<PrefMap> Parse(const std::vector<std::uint8_t>& bytes) {
    try {
        std::string error;
        auto doc = Json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               g_loadedFrom, error);
        if (!doc || !doc->is_object()) return std::nullopt;
        PrefMap values;
        for (const auto& [key, v] : doc->items())
            if (auto value = ValueFromJson(v, key)) values.emplace(key, std::move(*value));
        return values;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The double nearest the float's shortest decimal form, so the file reads "0.1" rather than
// "0.10000000149011612"; reading it back as a float still gives exactly the same value.
static double ShortDouble(float f) {
    std::string text = fmt::format("{}", f);
    // Starts as the plain widened value, which stays in place if from_chars cannot parse the text.
    double d = f;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

static void Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : g_values) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = ShortDouble(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    // A failed write is logged by Files; the value stays cached and goes out with the next change.
    Files::WriteAtomic(g_loadedFrom, doc.dump(2) + "\n");
}

void Prefs::Load() {
    g_values.clear();
    // Set before reading, so a missing or damaged file is not tried again at each access. The path
    // is stored here too, because Parse names it in errors and Save writes to it.
    g_loaded = true;
    g_loadedFrom = FilePath();

    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone does not pass for a
    // first run without preferences; it goes on to the read below.
    if (std::filesystem::symlink_status(g_loadedFrom, ec).type() == std::filesystem::file_type::not_found)
        return;
    auto bytes = Files::ReadAll(g_loadedFrom);
    auto parsed = bytes ? Parse(*bytes) : std::nullopt;
    if (parsed) {
        g_values = std::move(*parsed);
        return;
    }
    Log::Error(fmt::format("damaged preferences file {}, starting with no preferences", g_loadedFrom));
    if (auto moved = Files::SetAside(g_loadedFrom, "damaged")) {
        Log::Info(fmt::format("damaged preferences kept as {}", *moved));
    }
}

// Drops the cache only and leaves the file alone; the next access loads it again.
void Prefs::Reset() {
    g_values.clear();
    g_loaded = false;
    g_loadedFrom.clear();
}

// ---- access ------------------------------------------------------------------------------------

static const PrefValue* Find(const std::string& key) {
    EnsureLoaded();
    auto it = g_values.find(key);
    return it == g_values.end() ? nullptr : &it->second;
}

// dump() throws on invalid UTF-8. Trying it on each text before it enters the map keeps Save from
// throwing over an entry already cached.
static bool IsStorableText(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

static void Store(const std::string& key, PrefValue value) {
    EnsureLoaded();
    if (!IsStorableText(key)) {
        Log::Error("cannot store preference: key is not valid UTF-8");
        return;
    }
    auto it = g_values.find(key);
    // Variants compare equal only when they hold the same type, so storing 1.0f over the int 1
    // still counts as a change and is written.
    if (it != g_values.end() && it->second == value) return;  // every write is an fsync; skip no-ops
    g_values[key] = std::move(value);
    Save();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const PrefValue* v = Find(key);
    if (v == nullptr) return defaultValue;
    if (const int* i = std::get_if<int>(v)) return *i;
    if (const float* f = std::get_if<float>(v)) {
        // 2^31 is exact as a float; beyond it a cast would be undefined.
        if (*f >= 2147483648.0f) return INT_MAX;
        if (*f <= -2147483648.0f) return INT_MIN;
        // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int>(*f);
    }
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const PrefValue* v = Find(key);
    if (v == nullptr) return defaultValue;
    if (const float* f = std::get_if<float>(v)) return *f;
    // Ints beyond 2^24 may round: 16777217 comes back as 16777216.
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return defaultValue;
}

// Numbers are not turned into text; a key holding an int or a float gives the default.
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const PrefValue* v = Find(key);
    if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Store(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    // JSON has no form for infinity or NaN. dump() would write null, and the next load would then
    // reject the whole file.
    if (!std::isfinite(value)) {
        Log::Error(fmt::format("cannot store preference {}: {} is not a finite number", key, value));
        return;
    }
    Store(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    if (!IsStorableText(value)) {
        Log::Error(fmt::format("cannot store preference {}: text is not valid UTF-8", key));
        return;
    }
    Store(key, value);
}

bool Prefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    // Loading first matters: Save writes the whole map, so the other keys must be in it before one
    // is erased.
    EnsureLoaded();
    if (g_values.erase(key) > 0) Save();
}

void Prefs::DeleteAll() {
    EnsureLoaded();
    if (g_values.empty()) return;
    g_values.clear();
    Save();
}
