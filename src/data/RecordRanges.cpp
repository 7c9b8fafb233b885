/*
 * Holds the permitted range of each numeric field of a saved record and repairs a parsed record in
 * place. Whole and Real fill the range map; Apply then walks the record beside a record of
 * defaults, and Repair pulls each number it reaches into range and logs every change. Fields are
 * looked up by a pattern without array indexes, so one entry covers all elements of an array.
 */
#include "data/RecordRanges.h"

#include <fmt/core.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"

RecordRanges& RecordRanges::Whole(const std::string& field, int min, int max) {
    // The bounds are kept as doubles, which hold every int exactly. Registering the same pattern
    // again replaces its earlier range.
    ranges_[field] = {static_cast<double>(min), static_cast<double>(max), true};
    return *this;
}

RecordRanges& RecordRanges::Real(const std::string& field, float min, float max) {
    ranges_[field] = {min, max, false};
    return *this;
}

void RecordRanges::Grant(int& tally, long long amount) {
    // The sum is made in 64 bits, so a tally near the top of int does not overflow before it is
    // clamped. A tally of 3 with an amount of -5 ends at 0.
    tally = static_cast<int>(std::clamp<long long>(static_cast<long long>(tally) + amount, 0, kMaxCount));
}

void RecordRanges::Apply(JsonValue& record, const JsonValue& defaults, const std::string& file) const {
    Visit(record, defaults, "", "", file);
}

void RecordRanges::Visit(JsonValue& value, const JsonValue& defaults, const std::string& field,
                         const std::string& pattern, const std::string& file) const {
    if (value.is_object() && defaults.is_object()) {
        for (auto& [key, child] : value.items()) {
            auto d = defaults.find(key);
            // Keys without a default are left untouched.
            if (d == defaults.end()) continue;
            // Two paths are built side by side: `field` keeps the indexes for messages, as in
            // pistol[1].muzzle, while `pattern` drops them for the lookup, as in pistol[].muzzle.
            std::string name = field.empty() ? key : field + "." + key;
            Visit(child, *d, name, pattern.empty() ? key : pattern + "." + key, file);
        }
    } else if (value.is_array() && defaults.is_array()) {
        // Elements beyond the shorter of the two arrays are not visited, and neither array changes
        // length.
        std::size_t n = std::min(value.size(), defaults.size());
        for (std::size_t i = 0; i < n; ++i)
            Visit(value[i], defaults[i], fmt::format("{}[{}]", field, i), pattern + "[]", file);
    } else if (value.is_number() && defaults.is_number()) {
        Repair(value, defaults, field, pattern, file);
    }
}

namespace {
std::string Show(double v, bool whole) {
    // Narrowing to float prints a bound such as 0.51f as 0.51 instead of the long tail its double
    // form would show.
    return whole ? fmt::format("{}", static_cast<long long>(v)) : fmt::format("{}", static_cast<float>(v));
}

// Which side of [min, max] the value lies on (-1, 0, 1), compared as the kind the file holds: a
// double cannot tell 2^63 from 2^63-1.
int Side(const JsonValue& value, double min, double max, bool whole) {
    if (!whole) {
        double v = value.get<double>();
        return v < min ? -1 : v > max ? 1 : 0;
    }
    // Past the top of the range an unsigned value may not fit an int64; below it, it does.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) return 1;
    auto v = value.get<std::int64_t>();
    return v < static_cast<std::int64_t>(min) ? -1 : v > static_cast<std::int64_t>(max) ? 1 : 0;
}
}  // namespace

void RecordRanges::Repair(JsonValue& value, const JsonValue& fallback, const std::string& field,
                          const std::string& pattern, const std::string& file) const {
    auto it = ranges_.find(pattern);
    // Floats in whole-number fields are left to the reader, which refuses a field of the wrong kind.
    bool whole = it != ranges_.end() ? it->second.whole : value.is_number_integer();
    if (whole && !value.is_number_integer()) return;
    // A field without a registered range is still held to what its type can store: an integer of
    // 3000000000 becomes 2147483647.
    Range range = it != ranges_.end() ? it->second
                  : whole             ? Range{INT_MIN, INT_MAX, true}
                                      : Range{-FLT_MAX, FLT_MAX, false};
    // Taken before the value is overwritten, because the messages below quote what the file held.
    std::string shown = whole ? value.dump() : fmt::format("{}", value.get<double>());
    if (!whole && !std::isfinite(value.get<double>())) {
        value = fallback;
        Log::Error(fmt::format("{}: {}: {} is not a number; the default {} is used", file, field, shown,
                               Show(value.get<double>(), false)));
        return;
    }
    int side = Side(value, range.min, range.max, whole);
    if (side == 0) return;
    // For a range of 0 to 4, a 9 becomes 4 and a -2 becomes 0.
    double bound = side < 0 ? range.min : range.max;
    if (whole)
        value = static_cast<std::int64_t>(bound);
    else
        value = static_cast<double>(static_cast<float>(bound));
    Log::Error(fmt::format("{}: {}: {} is outside {} to {}; {} is used instead", file, field, shown,
                           Show(range.min, whole), Show(range.max, whole), Show(bound, whole)));
}
