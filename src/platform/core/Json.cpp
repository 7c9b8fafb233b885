#include "platform/core/Json.h"

namespace {
// Builds the value like nlohmann's own parser, but refuses nesting past the bound: copying, comparing
// and printing a value recurse once per level, so a deep enough file would overflow the stack later.
class BoundedBuilder {
public:
    JsonValue root;
    std::optional<std::string> tooDeep;  // where the bound was hit
    std::string syntaxError;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(JsonValue::number_integer_t v) { return Put(v); }
    bool number_unsigned(JsonValue::number_unsigned_t v) { return Put(v); }
    bool number_float(JsonValue::number_float_t v, const JsonValue::string_t&) { return Put(v); }
    bool string(JsonValue::string_t& v) { return Put(std::move(v)); }
    bool binary(JsonValue::binary_t& v) { return Put(JsonValue::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(JsonValue::object()); }
    bool start_array(std::size_t) { return Open(JsonValue::array()); }
    bool key(JsonValue::string_t& k) {
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        syntaxError = e.what();
        return false;
    }

private:
    JsonValue* Insert(JsonValue&& v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        JsonValue& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        return &(top[keys_.back()] = std::move(v));
    }
    bool Put(JsonValue&& v) {
        Insert(std::move(v));
        return true;
    }
    bool Open(JsonValue&& container) {
        if (open_.size() >= static_cast<std::size_t>(Json::kMaxDepth)) {
            tooDeep = Where();
            return false;
        }
        open_.push_back(Insert(std::move(container)));
        keys_.emplace_back();
        return true;
    }
    bool Close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }
    // The field about to be opened, its first few steps: enough to find it in the file.
    std::string Where() const {
        constexpr std::size_t kShown = 8;
        std::string out;
        for (std::size_t i = 0; i < open_.size() && i < kShown; ++i) {
            bool last = i + 1 == open_.size();
            if (open_[i]->is_array())
                out += "[" + std::to_string(open_[i]->size() - (last ? 0 : 1)) + "]";
            else
                out += (out.empty() ? "" : ".") + keys_[i];
        }
        if (open_.size() > kShown) out += "...";
        return out;
    }

    std::vector<JsonValue*> open_;
    std::vector<std::string> keys_;  // the last key read at each open level (objects only)
};
}  // namespace

std::optional<JsonValue> Json::Parse(std::string_view text, const std::string& file, std::string& error) {
    BoundedBuilder b;
    bool ok = false;
    try {
        ok = JsonValue::sax_parse(text, &b);
    } catch (const std::exception& e) {
        b.syntaxError = e.what();
    }
    if (ok) return std::move(b.root);
    if (b.tooDeep)
        error = file + ": " + (b.tooDeep->empty() ? "" : *b.tooDeep + ": ") + "nested deeper than " +
                std::to_string(kMaxDepth) + " levels";
    else
        error = file + ": not valid JSON: " + b.syntaxError;
    return std::nullopt;
}
