#pragma once
// The range of each number in a saved record, and the repair of a record read from a file: a number
// outside its range is clamped to the nearer bound, one that is not finite takes the field's
// default, and each is logged as an error naming the file and the field. The rest of the record is
// kept as read. Numbers without a range of their own are held to what their kind can carry (32-bit
// whole numbers, finite floats), so that nothing wraps or overflows on reading.
// Repair works on the decoded file, before the record is filled from it: an unsigned 2^64-1 must be
// seen as too large, not as the -1 it would become in an int.
#include <map>
#include <string>

#include "platform/core/Reflect.h"

class RecordRanges {
public:
    // `field` is named as in the log, "[]" standing for every element: "riffle[].skinWatchedAds[]".
    RecordRanges& Whole(const std::string& field, int min, int max);
    RecordRanges& Real(const std::string& field, float min, float max);

    // `defaults`: what a default-constructed record of the same kind writes. Only fields that it has
    // are looked at; other keys are not part of the record.
    void Apply(JsonValue& record, const JsonValue& defaults, const std::string& file) const;

    // The most any saved tally may hold: far past honest play, and any grant can still be added
    // without overflowing an int.
    static constexpr int kMaxCount = 1'000'000'000;

    // Adds a grant (or takes a charge) to a saved tally, held to 0 to kMaxCount: a tally at its cap
    // stays there rather than passing it.
    static void Grant(int& tally, long long amount);

private:
    struct Range {
        double min;
        double max;
        bool whole;
    };
    void Repair(JsonValue& value, const JsonValue& fallback, const std::string& field, const std::string& pattern,
                const std::string& file) const;
    void Visit(JsonValue& value, const JsonValue& defaults, const std::string& field, const std::string& pattern,
               const std::string& file) const;
    std::map<std::string, Range, std::less<>> ranges_;
};
