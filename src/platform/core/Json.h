#pragma once
// Parses JSON text, and fills plain records from it through the registry: keys that name a registered
// field are read (a value of the wrong kind is an error naming the field), other keys are ignored,
// fields left out keep their defaults.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

class Json {
public:
    // Every JSON text the game reads goes through here. Nesting is bounded: copying or printing a value
    // recurses once per level, so an absurdly deep file must fail here, with the file and the field.
    static constexpr int kMaxDepth = 256;
    static std::optional<JsonValue> Parse(std::string_view text, const std::string& file, std::string& error);

    template <Described T>
    static bool FromJson(std::string_view text, T& record, std::string& error, const std::string& file = "(text)") {
        auto j = Parse(text, file, error);
        return j && FromValue(*j, record, error, file);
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
