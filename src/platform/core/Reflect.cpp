/*
 * Keeps the type registry and does the work on type descriptions that needs no template: lookups
 * by name or C++ type, walks along the base chain, and JSON reading and writing. Registration
 * fills two tables that point at the same TypeInfo objects. Write and Read both go through
 * ForEachField, which hands each field's codec a pointer adjusted to the type declaring it. Read
 * errors leave as LoadError through ReadContext::Fail, whose field path comes from the FieldScope
 * objects alive at that moment.
 */
#include "platform/core/Reflect.h"

#include <map>
#include <unordered_map>

#include "platform/core/Scene.h"

namespace {
struct Tables {
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};
Tables& T() {
    // Built on first call because NF_REGISTER runs during static initialisation, in no fixed order
    // across .cpp files. It is never deleted, so lookups during exit still work.
    static Tables* t = new Tables();
    return *t;
}
}  // namespace

void ReadContext::Fail(const std::string& message) const {
    std::string where = FieldName();
    throw LoadError(file + ": " + (where.empty() ? "" : where + ": ") + message);
}

std::string ReadContext::FieldName() const {
    std::string out;
    for (auto& f : fieldPath) {
        // Indices attach without a dot: "items", "[2]", "speed" becomes "items[2].speed".
        if (!out.empty() && !f.empty() && f[0] != '[' && f[0] != '(') out += '.';
        out += f;
    }
    return out;
}

std::vector<Object*> ComponentsOfObject(Object* o) {
    std::vector<Object*> out;
    if (auto* so = dynamic_cast<SceneObject*>(o))
        for (auto& c : so->components()) out.push_back(c.get());
    return out;
}

std::string DescribeArg(const Arg& a) {
    // The numbers follow the order of alternatives in Arg; reordering them there means renumbering
    // here.
    switch (a.index()) {
        case 0: return "nothing";
        case 1: return "a flag";
        case 2: return "a whole number";
        case 3: return "a number";
        case 4: return "a text";
        case 5: return "a vector";
        default: return "an object";
    }
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, which works because Registry::Of builds one TypeInfo per type.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n, void** self) const {
    void* p = self ? *self : nullptr;
    for (const TypeInfo* t = this; t; t = t->base) {
        for (auto& op : t->ops)
            if (op.name == n) {
                // Written only on success; a failed search leaves the caller's pointer as it was.
                if (self) *self = p;
                return &op;
            }
        // A base subobject may sit at another address, so the pointer moves one step with each
        // move up the chain.
        if (t->toBase && p) p = t->toBase(p);
    }
    return nullptr;
}

void TypeInfo::ForEachField(const void* self, const std::function<void(const FieldInfo&, const void*)>& fn) const {
    if (base) base->ForEachField(toBase ? toBase(const_cast<void*>(self)) : self, fn);
    for (auto& f : fields) fn(f, self);
}

void TypeInfo::ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& fn) const {
    if (base) base->ForEachField(toBase ? toBase(self) : self, fn);
    for (auto& f : fields) fn(f, self);
}

JsonValue TypeInfo::Write(const void* self, const WriteContext& ctx) const {
    JsonValue out = JsonValue::object();
    ForEachField(self, [&](const FieldInfo& f, const void* p) { f.write(p, out[f.name], ctx); });
    return out;
}

void CheckWithin(const JsonValue& value, double min, double max, ReadContext& ctx) {
    if (!value.is_number()) return;  // the field's own reader refuses the wrong kind
    const double v = value.get<double>();
    if (v >= min && v <= max) return;
    auto show = [](double d) {
        std::string text = std::to_string(d);
        // to_string gives six decimals, so 0.5 goes from "0.500000" to "0.5", and 100 to "100."
        // and then loses its point.
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    ctx.Fail(value.dump() + " is outside " + show(min) + " to " + show(max));
}

void TypeInfo::Read(void* self, const JsonValue& in, ReadContext& ctx, bool strict) const {
    if (!in.is_object()) ctx.Fail("expected a record of " + name);
    struct Strictness {
        ReadContext& c;
        bool was;
        // Restores the caller's setting even when Fail throws; nested records take their
        // strictness from this flag.
        ~Strictness() { c.strictKeys = was; }
    } keep{ctx, ctx.strictKeys};
    ctx.strictKeys = strict;
    // Checked before any field is filled, so an unknown key at this level leaves the record
    // untouched.
    if (strict)
        for (auto& [key, value] : in.items())
            if (!FindField(key)) {
                FieldScope s(ctx, key);
                ctx.Fail("unknown field of " + name);
            }
    ForEachField(self, [&](const FieldInfo& f, void* p) {
        auto it = in.find(f.name);
        // An absent key keeps the member's present value.
        if (it == in.end()) return;
        FieldScope s(ctx, f.name);
        if (f.state && !ctx.acceptsState) ctx.Fail("run-time state of " + name + ", not set from a file");
        f.read(p, *it, ctx);
    });
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& t = T();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(const std::type_info& type) {
    auto& t = T();
    auto it = t.byType.find(std::type_index(type));
    return it == t.byType.end() ? nullptr : it->second;
}

void Registry::Add(const TypeInfo* info, const std::type_info& type) {
    // A later type with the same name replaces the earlier one here, while byType still finds
    // both.
    T().byName[info->name] = info;
    T().byType[std::type_index(type)] = info;
}

void Codec<glm::quat>::Write(const glm::quat& q, JsonValue& o, const WriteContext&) {
    glm::vec3 e = EulerFromQuat(q);
    o = {e.x, e.y, e.z};
}

void Codec<glm::quat>::Read(glm::quat& q, const JsonValue& j, ReadContext& c) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.Fail("expected [x, y, z] degrees or [x, y, z, w]");
    for (auto& e : j)
        if (!e.is_number()) c.Fail("expected numbers");
    // In the four-number form w is last in the file but first in glm's constructor. Normalising
    // turns [0, 0, 0, 2] into [0, 0, 0, 1].
    if (j.size() == 3)
        q = QuatFromEuler({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
    else
        q = glm::normalize(glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
}

void Codec<std::vector<bool>>::Read(std::vector<bool>& v, const JsonValue& j, ReadContext& c) {
    if (!j.is_array()) c.Fail("expected a list");
    // Entries are appended as they pass, so [true, 1] fails at "[1]" with one flag already stored.
    v.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldScope s(c, "[" + std::to_string(i) + "]");
        if (!j[i].is_boolean()) c.Fail("expected true or false");
        v.push_back(j[i].get<bool>());
    }
}
