#pragma once
// The reflection registry. Every component and plain record type describes itself once, in a static
// `Describe(TypeBuilder<T>&)` beside its class, and is registered with NF_REGISTER(T) in its .cpp:
//   t.Field("speed", &T::speed);  t.State("target", &T::target);  t.Op("Jump", &T::Jump);
// Fields are what data may author (their defaults are the member initialisers); state fields are what the
// type keeps in play: dumped and copied with a live object, never set from a file. Operations are what data
// may call by name (event bindings, delayed calls, buttons, animation events). The same description drives
// scene loading, the state dump, JSON record filling and the save-file encoding.
// Describe is optional. A type's chain of bases comes by itself: every component has Component in it, and
// the nearest ancestor marked with NF_REGISTRY_BASE (Collider, Selectable, ...) when there is one.
#include <array>
#include <chrono>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/Object.h"

using JsonValue = nlohmann::json;
class Component;
class SceneObject;
// The Callbacks (Scene.h) a component type overrides.
template <class T>
std::uint32_t ComponentCallbacksOf();

// Raised inside loaders only; the loader turns it into a failed load with a message.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a value is read from: names the file and the field for error messages, resolves object paths.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    std::string file;
    std::vector<std::string> fieldPath;
    // Values that name other objects are resolved once every object of the file exists.
    virtual void Defer(std::function<void()> fn) { fn(); }
    // Null when the path names nothing. Contexts without a scene (save files) resolve nothing.
    virtual Object* ResolvePath(const std::string&) { return nullptr; }
    virtual bool ReferencesAllowed() const { return false; }
    // Scene and template files may not set run-time state; what the game wrote itself (save files,
    // copies of live objects) carries it.
    bool acceptsState = true;
    // Authored files refuse unknown keys at every depth; saves ignore them at every depth, so a save
    // written by a newer build (one more nested field) still reads.
    bool strictKeys = true;
    [[noreturn]] void Fail(const std::string& message) const;
    std::string FieldName() const;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // Path of an object for dumps and copies; empty when there is none.
    virtual std::string PathOf(const Object*) const { return {}; }
};

// Scoped field name for error messages.
struct FieldScope {
    FieldScope(ReadContext& c, std::string name) : ctx(c) { ctx.fieldPath.push_back(std::move(name)); }
    ~FieldScope() { ctx.fieldPath.pop_back(); }
    ReadContext& ctx;
};

// ---- arguments of operations called from data ------------------------------------------------------
using Arg = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, Ref<Object>>;

std::vector<Object*> ComponentsOfObject(Object* o);  // the components when o is a scene object
std::string DescribeArg(const Arg& a);

template <class T>
T* ObjectAs(Object* o) {
    if (!o) return nullptr;
    if (auto* p = dynamic_cast<T*>(o)) return p;
    for (Object* c : ComponentsOfObject(o))
        if (auto* p = dynamic_cast<T*>(c)) return p;
    return nullptr;
}

template <class T, class = void>
struct ArgConv;

template <class T>
using ArgOf = ArgConv<std::remove_cvref_t<T>>;

template <>
struct ArgConv<bool> {
    static bool From(const Arg& a) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
        throw LoadError("expected a flag, got " + DescribeArg(a));
    }
    static Arg To(bool v) { return v; }
    static void Parse(Arg& out, const JsonValue& j, ReadContext& c) {
        if (!j.is_boolean()) c.Fail("expected true or false");
        out = j.get<bool>();
    }
};
template <class T>
struct ArgConv<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T From(const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
        if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
        if (auto* b = std::get_if<bool>(&a)) return static_cast<T>(*b);
        throw LoadError("expected a whole number, got " + DescribeArg(a));
    }
    static Arg To(T v) { return static_cast<int>(v); }
    static void Parse(Arg& out, const JsonValue& j, ReadContext& c) {
        if (!j.is_number_integer()) c.Fail("expected a whole number");
        out = j.get<int>();
    }
};
template <class T>
struct ArgConv<T, std::enable_if_t<std::is_enum_v<T>>> {
    static T From(const Arg& a) { return static_cast<T>(ArgConv<int>::From(a)); }
    static Arg To(T v) { return static_cast<int>(v); }
    static void Parse(Arg& out, const JsonValue& j, ReadContext& c) { ArgConv<int>::Parse(out, j, c); }
};
template <class T>
struct ArgConv<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T From(const Arg& a) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
        throw LoadError("expected a number, got " + DescribeArg(a));
    }
    static Arg To(T v) { return static_cast<float>(v); }
    static void Parse(Arg& out, const JsonValue& j, ReadContext& c) {
        if (!j.is_number()) c.Fail("expected a number");
        out = j.get<float>();
    }
};
template <>
struct ArgConv<std::string> {
    static std::string From(const Arg& a) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        throw LoadError("expected a text, got " + DescribeArg(a));
    }
    static Arg To(const std::string& v) { return v; }
    static void Parse(Arg& out, const JsonValue& j, ReadContext& c) {
        if (!j.is_string()) c.Fail("expected a text");
        out = j.get<std::string>();
    }
};
template <>
struct ArgConv<glm::vec3> {
    static glm::vec3 From(const Arg& a) {
        if (auto* v = std::get_if<glm::vec3>(&a)) return *v;
        throw LoadError("expected a vector, got " + DescribeArg(a));
    }
    static Arg To(const glm::vec3& v) { return v; }
    static void Parse(Arg& out, const JsonValue& j, ReadContext& c) {
        if (!j.is_array() || j.size() != 3) c.Fail("expected [x, y, z]");
        for (auto& e : j)
            if (!e.is_number()) c.Fail("expected [x, y, z]");
        out = glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    }
};
template <class T>
struct ArgConv<T*, std::enable_if_t<std::is_polymorphic_v<T>>> {
    static T* From(const Arg& a) {
        if (std::holds_alternative<std::monostate>(a)) return nullptr;
        if (auto* r = std::get_if<Ref<Object>>(&a)) return ObjectAs<T>(r->get());
        throw LoadError("expected an object, got " + DescribeArg(a));
    }
    static Arg To(T* v) {
        if (!v) return std::monostate{};
        return Ref<Object>(dynamic_cast<Object*>(v));
    }
    static void Parse(Arg& out, const JsonValue& j, ReadContext& c) {
        if (j.is_null()) {
            out = std::monostate{};
            return;
        }
        if (!j.is_string()) c.Fail("expected an object path");
        std::string path = j.get<std::string>();
        std::string where = c.FieldName();
        c.Defer([&out, &c, path, where] {
            Object* o = c.ResolvePath(path);
            if (!o || !ObjectAs<T>(o)) throw LoadError(c.file + ": " + where + ": no suitable object at " + path);
            out = Ref<Object>(o);
        });
    }
};

// ---- field codecs ---------------------------------------------------------------------------------
template <class T, class = void>
struct Codec;  // static void Write(const T&, JsonValue&, const WriteContext&); Read(T&, const JsonValue&, ReadContext&)

template <class T>
class TypeBuilder;
struct TypeInfo;

template <class T>
concept Described = requires(TypeBuilder<T>& b) { T::Describe(b); };
// The nearest ancestor marked with NF_REGISTRY_BASE, when T has one.
template <class T>
concept HasRegistryBase = requires(T* p) { RegistryBaseOf(p, p); };
template <HasRegistryBase T>
using RegistryBaseOf_t = std::remove_pointer_t<decltype(RegistryBaseOf(std::declval<T*>(), std::declval<T*>()))>;

struct FieldInfo {
    std::string name;
    bool state = false;  // kept in play: written, but refused from authored files
    std::function<void(const void* self, JsonValue& out, const WriteContext&)> write;
    std::function<void(void* self, const JsonValue& in, ReadContext&)> read;
};

struct OpInfo {
    std::string name;
    std::size_t arity = 0;
    // Parses authored fixed arguments into `out` (which must stay where it is until deferred work is done).
    std::function<void(std::vector<Arg>& out, const JsonValue& args, ReadContext&)> parse;
    // Checks that raiser arguments of these kinds can be passed on; empty when they can.
    std::function<std::string(std::span<const Arg>)> check;
    std::function<void(void* self, std::span<const Arg>)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    Component* (*createComponent)() = nullptr;  // components only
    void* (*fromComponent)(Component*) = nullptr;
    bool isComponent = false;
    std::uint32_t callbacks = ~0u;  // components: the Callbacks the type overrides

    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view n) const;
    // Finds an operation here or on a base and adjusts `self` (a pointer to this type) to the declaring type.
    const OpInfo* FindOp(std::string_view n, void** self = nullptr) const;
    // Base fields first; `self` points to this type.
    void ForEachField(const void* self, const std::function<void(const FieldInfo&, const void*)>& fn) const;
    void ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& fn) const;
    // Whole record to JSON and back (through every registered field, bases included).
    JsonValue Write(const void* self, const WriteContext& ctx) const;
    // Fills fields present in `in`; strict: unknown keys are errors (authored data), else ignored.
    void Read(void* self, const JsonValue& in, ReadContext& ctx, bool strict) const;
};

class Registry {
public:
    template <class T>
        requires std::is_class_v<T>
    static const TypeInfo& Of();
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& t);
    static void Add(const TypeInfo* info, const std::type_info& t);
};

namespace reflect_detail {
template <class T>
TypeInfo* Build();
template <class F>
struct Signature;
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
    using Class = C;
    static constexpr std::size_t arity = sizeof...(A);
    template <class Fn>
    static void Call(Fn f, void* self, std::span<const Arg> a) {
        CallImpl(f, static_cast<C*>(self), a, std::index_sequence_for<A...>{});
    }
    template <class Fn, std::size_t... I>
    static void CallImpl(Fn f, C* self, [[maybe_unused]] std::span<const Arg> a, std::index_sequence<I...>) {
        (self->*f)(ArgOf<A>::From(a[I])...);
    }
    static void Parse(std::vector<Arg>& out, const JsonValue& args, ReadContext& c) {
        out.resize(sizeof...(A));
        ParseImpl(out, args, c, std::index_sequence_for<A...>{});
    }
    template <std::size_t... I>
    static void ParseImpl([[maybe_unused]] std::vector<Arg>& out, [[maybe_unused]] const JsonValue& args,
                          [[maybe_unused]] ReadContext& c, std::index_sequence<I...>) {
        (ParseOne<A>(out[I], args[I], c, I), ...);
    }
    template <class X>
    static void ParseOne(Arg& out, const JsonValue& arg, ReadContext& c, std::size_t i) {
        FieldScope s(c, "[" + std::to_string(i) + "]");
        ArgOf<X>::Parse(out, arg, c);
    }
    static std::string Check(std::span<const Arg> a) {
        if (a.size() != sizeof...(A))
            return "takes " + std::to_string(sizeof...(A)) + " arguments, the event gives " + std::to_string(a.size());
        try {
            CheckImpl(a, std::index_sequence_for<A...>{});
        } catch (const LoadError& e) {
            return e.what();
        }
        return {};
    }
    template <std::size_t... I>
    static void CheckImpl([[maybe_unused]] std::span<const Arg> a, std::index_sequence<I...>) {
        (void(ArgOf<A>::From(a[I])), ...);
    }
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
}  // namespace reflect_detail

// Fails `ctx` when `value` is a number outside [min, max] (not a number counts as outside).
void CheckWithin(const JsonValue& value, double min, double max, ReadContext& ctx);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.write = [member](const void* self, JsonValue& out, const WriteContext& ctx) {
            Codec<M>::Write(static_cast<const T*>(self)->*member, out, ctx);
        };
        f.read = [member](void* self, const JsonValue& in, ReadContext& ctx) {
            Codec<M>::Read(static_cast<T*>(self)->*member, in, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // Bounds the field just added: a number outside [min, max] in any file fails the read, naming
    // the file and the field. For authored counts and sizes, so that one asking for the impossible
    // (two billion points to draw) is refused at load instead of exhausting memory later.
    TypeBuilder& Within(double min, double max) {
        FieldInfo& f = info_.fields.back();
        f.read = [read = std::move(f.read), min, max](void* self, const JsonValue& in, ReadContext& ctx) {
            CheckWithin(in, min, max, ctx);
            read(self, in, ctx);
        };
        return *this;
    }
    // A field the type sets in play (counters, timers, current targets).
    template <class M>
    TypeBuilder& State(const char* name, M T::*member) {
        Field(name, member);
        info_.fields.back().state = true;
        return *this;
    }

    template <class Fn>
    TypeBuilder& Op(const char* name, Fn fn) {
        using Sig = reflect_detail::Signature<Fn>;
        static_assert(std::is_base_of_v<typename Sig::Class, T>, "operation of another class");
        OpInfo op;
        op.name = name;
        op.arity = Sig::arity;
        op.parse = [](std::vector<Arg>& out, const JsonValue& args, ReadContext& c) { Sig::Parse(out, args, c); };
        op.check = [](std::span<const Arg> a) { return Sig::Check(a); };
        op.call = [fn](void* self, std::span<const Arg> a) {
            Sig::Call(fn, static_cast<typename Sig::Class*>(static_cast<T*>(self)), a);
        };
        info_.ops.push_back(std::move(op));
        return *this;
    }

    // Only for a base the registry cannot find by itself (one not marked with NF_REGISTRY_BASE).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &Registry::Of<B>();
        info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace reflect_detail {
template <class T>
TypeInfo* Build() {
    auto* info = new TypeInfo();
    TypeBuilder<T> b(*info);
    if constexpr (Described<T>) T::Describe(b);
    if constexpr (HasRegistryBase<T>)
        if (!info->base) b.template Base<RegistryBaseOf_t<T>>();
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        info->fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        info->callbacks = ComponentCallbacksOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->createComponent = []() -> Component* { return new T(); };
    }
    return info;
}
}  // namespace reflect_detail

template <class T>
    requires std::is_class_v<T>
const TypeInfo& Registry::Of() {
    static const TypeInfo* info = reflect_detail::Build<T>();
    return *info;
}

// Registers a described type under its C++ name.
#define NF_REGISTER(T) NF_REGISTER_AS(T, #T)
#define NF_REGISTER_AS(T, NAME)                                                   \
    namespace {                                                                   \
    const bool nf_registered_##T = [] {                                           \
        auto& info = const_cast<TypeInfo&>(Registry::Of<T>());                    \
        info.name = NAME;                                                         \
        Registry::Add(&info, typeid(T));                                          \
        return true;                                                              \
    }();                                                                          \
    }

// ---- codecs for the basic kinds ---------------------------------------------------------------------
template <>
struct Codec<bool> {
    static void Write(bool v, JsonValue& o, const WriteContext&) { o = v; }
    static void Read(bool& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_boolean()) c.Fail("expected true or false");
        v = j.get<bool>();
    }
};
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(T v, JsonValue& o, const WriteContext&) { o = v; }
    static void Read(T& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_number_integer()) c.Fail("expected a whole number");
        v = j.get<T>();
    }
};
// Enums are numbers, or their names where the enum lists them:
//   template <> struct EnumNames<Mode> { static constexpr std::array names{"Walk", "Run"}; };
template <class T>
struct EnumNames {};
template <class T>
concept NamedEnum = requires { EnumNames<T>::names; };

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Write(T v, JsonValue& o, const WriteContext&) {
        if constexpr (NamedEnum<T>) {
            auto i = static_cast<std::size_t>(v);
            if (i < EnumNames<T>::names.size()) {
                o = EnumNames<T>::names[i];
                return;
            }
        }
        o = static_cast<int>(v);
    }
    static void Read(T& v, const JsonValue& j, ReadContext& c) {
        if constexpr (NamedEnum<T>) {
            if (j.is_string()) {
                auto& names = EnumNames<T>::names;
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<T>(i);
                        return;
                    }
                c.Fail("unknown value " + j.get<std::string>());
            }
        }
        if (!j.is_number_integer()) c.Fail("expected a whole number");
        v = static_cast<T>(j.get<int>());
    }
};
template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Write(T v, JsonValue& o, const WriteContext&) { o = v; }
    static void Read(T& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_number()) c.Fail("expected a number");
        v = j.get<T>();
    }
};
template <>
struct Codec<std::string> {
    static void Write(const std::string& v, JsonValue& o, const WriteContext&) { o = v; }
    static void Read(std::string& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_string()) c.Fail("expected a text");
        v = j.get<std::string>();
    }
};
template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Write(const V& v, JsonValue& o, const WriteContext&) {
        o = JsonValue::array();
        for (int i = 0; i < N; ++i) o.push_back(v[i]);
    }
    static void Read(V& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_array() || j.size() != N) c.Fail("expected " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) c.Fail("expected " + std::to_string(N) + " numbers");
            v[i] = j[i].get<float>();
        }
    }
};
// Rotations are authored as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
template <>
struct Codec<glm::quat> {
    static void Write(const glm::quat& q, JsonValue& o, const WriteContext&);
    static void Read(glm::quat& q, const JsonValue& j, ReadContext& c);
};
template <class T>
struct Codec<std::vector<T>> {
    static void Write(const std::vector<T>& v, JsonValue& o, const WriteContext& ctx) {
        o = JsonValue::array();
        for (const auto& e : v) {
            JsonValue x;
            Codec<T>::Write(e, x, ctx);
            o.push_back(std::move(x));
        }
    }
    static void Read(std::vector<T>& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_array()) c.Fail("expected a list");
        if (!v.empty()) {
            // Read again (a scene's "set" over a template's list): references still waiting on the old
            // elements must find them alive, so the old storage lives until the deferred work is done.
            auto old = std::make_shared<std::vector<T>>(std::move(v));
            c.Defer([old] {});
            v = std::vector<T>();
        }
        v.resize(j.size());  // sized before reading so deferred references keep their addresses
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope s(c, "[" + std::to_string(i) + "]");
            Codec<T>::Read(v[i], j[i], c);
        }
    }
};
// vector<bool> has no element references; read it through plain flags.
template <>
struct Codec<std::vector<bool>> {
    static void Write(const std::vector<bool>& v, JsonValue& o, const WriteContext&) {
        o = JsonValue::array();
        for (bool b : v) o.push_back(b);
    }
    static void Read(std::vector<bool>& v, const JsonValue& j, ReadContext& c);
};
// Fixed-length arrays must be read back at exactly their length.
template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static void Write(const std::array<T, N>& v, JsonValue& o, const WriteContext& ctx) {
        o = JsonValue::array();
        for (const auto& e : v) {
            JsonValue x;
            Codec<T>::Write(e, x, ctx);
            o.push_back(std::move(x));
        }
    }
    static void Read(std::array<T, N>& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_array() || j.size() != N) c.Fail("expected a list of " + std::to_string(N));
        for (std::size_t i = 0; i < N; ++i) {
            FieldScope s(c, "[" + std::to_string(i) + "]");
            Codec<T>::Read(v[i], j[i], c);
        }
    }
};
// Nested plain records.
template <Described T>
    requires(!std::is_base_of_v<Component, T>)
struct Codec<T> {
    static void Write(const T& v, JsonValue& o, const WriteContext& ctx) { o = Registry::Of<T>().Write(&v, ctx); }
    static void Read(T& v, const JsonValue& j, ReadContext& c) { Registry::Of<T>().Read(&v, j, c, c.strictKeys); }
};
// References to scene objects and components are authored as object paths.
template <class T>
struct Codec<Ref<T>> {
    static void Write(const Ref<T>& r, JsonValue& o, const WriteContext& ctx) {
        T* p = r.get();
        if (!p) {
            o = nullptr;
            return;
        }
        o = ctx.PathOf(dynamic_cast<const Object*>(p));
    }
    static void Read(Ref<T>& r, const JsonValue& j, ReadContext& c) {
        if (j.is_null()) {
            r = nullptr;
            return;
        }
        if (!j.is_string()) c.Fail("expected an object path");
        if (!c.ReferencesAllowed()) c.Fail("object references cannot be stored here");
        std::string path = j.get<std::string>();
        std::string where = c.FieldName();
        c.Defer([&r, &c, path, where] {
            Object* o = c.ResolvePath(path);
            if (!o) throw LoadError(c.file + ": " + where + ": no object at " + path);
            T* p = ObjectAs<T>(o);
            if (!p) throw LoadError(c.file + ": " + where + ": the object at " + path + " has no such component");
            r = p;
        });
    }
};
// Wall-clock moments, stored as milliseconds since the epoch.
template <>
struct Codec<std::chrono::system_clock::time_point> {
    using TP = std::chrono::system_clock::time_point;
    static void Write(const TP& v, JsonValue& o, const WriteContext&) {
        o = std::chrono::duration_cast<std::chrono::milliseconds>(v.time_since_epoch()).count();
    }
    static void Read(TP& v, const JsonValue& j, ReadContext& c) {
        if (!j.is_number_integer()) c.Fail("expected milliseconds since the epoch");
        v = TP(std::chrono::milliseconds(j.get<std::int64_t>()));
    }
};
