#pragma once
// Fills plain records from JSON text through the registry: keys that name a registered field are read
// (a value of the wrong kind is an error naming the field), other keys are ignored, fields left out keep
// their defaults.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

class Json {
public:
    template <Described T>
    static bool FromJson(std::string_view text, T& record, std::string& error, const std::string& file = "(text)") {
        JsonValue j;
        try {
            j = JsonValue::parse(text);
        } catch (const std::exception& e) {
            error = file + ": not valid JSON: " + e.what();
            return false;
        }
        return FromValue(j, record, error, file);
    }
    template <Described T>
    static bool FromValue(const JsonValue& j, T& record, std::string& error, const std::string& file = "(text)") {
        ReadContext ctx;
        ctx.file = file;
        try {
            Registry::Of<T>().Read(&record, j, ctx, false);
        } catch (const LoadError& e) {
            error = e.what();
            return false;
        }
        return true;
    }
    template <Described T>
    static std::string ToJson(const T& record, int indent = -1) {
        return Registry::Of<T>().Write(&record, WriteContext()).dump(indent);
    }
};
