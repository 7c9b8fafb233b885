/*
 * Turns an operation name and a target object into a callable binding, and calls such bindings
 * when an event is raised. Bindings made in code resolve at once through Bind; those read from
 * JSON are stored first and resolved in a deferred step that looks up their paths. Both ways go
 * through Resolve, which supplies the self pointer and operation that InvokeBindings later uses.
 * Writing turns live targets back into paths.
 */
#include "platform/core/Events.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {
// Finds the operation `opName` ("Type.Operation") on `target`; fills self and op or returns why not.
std::string Resolve(Object* target, const std::string& opName, void*& self, const OpInfo*& op) {
    // Splits at the last dot, so "A.B.Run" gives type "A.B" and operation "Run".
    auto dot = opName.rfind('.');
    if (dot == std::string::npos) return "operation must be written Type.Operation: " + opName;
    std::string typeName = opName.substr(0, dot), name = opName.substr(dot + 1);
    const TypeInfo* type = Registry::Find(typeName);
    if (!type) return "unknown type " + typeName;
    auto* object = dynamic_cast<SceneObject*>(target);
    if (!object) {
        if (auto* comp = dynamic_cast<Component*>(target)) object = &comp->gameObject();
    }
    if (!object) return "target is not a scene object";
    if (type == &Registry::Of<SceneObject>()) {
        self = object;
        op = type->FindOp(name, &self);
    } else {
        // A component target is meant itself; an object target means its first component of the type.
        auto isA = [type](Component* c) { return c->typeInfo() && c->typeInfo()->IsA(*type); };
        Component* match = dynamic_cast<Component*>(target);
        // A component of another type is no error: the search falls back to its object's first
        // component of the named type.
        if (!match || !isA(match)) {
            match = nullptr;
            for (auto& c : object->components())
                if (isA(c.get())) {
                    match = c.get();
                    break;
                }
        }
        if (!match) return "the object " + object->path() + " has no " + typeName;
        const TypeInfo* ct = match->typeInfo();
        // self starts as the pointer for the component's actual type; FindOp gets its address so
        // it can move it to the class that holds the operation.
        self = ct->fromComponent(match);
        op = ct->FindOp(name, &self);
    }
    if (!op) return typeName + " has no operation " + name;
    return {};
}
}  // namespace

bool EventListBase::Bind(Object* target, const std::string& opName, std::vector<Arg> fixedArgs, bool fixed) {
    EventBinding b;
    b.opName = opName;
    std::string why = Resolve(target, opName, b.self, b.op);
    if (!why.empty()) {
        Log::Error(why);
        return false;
    }
    if (fixed && fixedArgs.size() != b.op->arity) {
        Log::Error(opName + " takes " + std::to_string(b.op->arity) + " arguments");
        return false;
    }
    // The binding is appended only after the checks pass, so a failed Bind leaves the list as it
    // was.
    b.target = target;
    // An operation without parameters counts as fixed, so what the event raises is not passed on
    // to it.
    b.fixed = fixed || b.op->arity == 0;
    b.args = std::move(fixedArgs);
    bindings.push_back(std::move(b));
    return true;
}

void EventListBase::InvokeBindings(std::span<const Arg> raised) {
    auto snapshot = bindings;  // a listener may rebind the list
    for (auto& b : snapshot) {
        // self is a raw pointer into the target, so a binding whose target is gone must be skipped
        // before the call.
        if (!b.target || !b.op) continue;
        try {
            std::span<const Arg> args = b.fixed ? std::span<const Arg>(b.args) : raised;
            // An operation may take the leading part of what the event gives.
            if (!b.fixed && b.op->arity < args.size()) args = args.first(b.op->arity);
            b.op->call(b.self, args);
        } catch (const std::exception& e) {
            // Logged here so that one failing operation does not keep the later bindings from
            // running.
            Log::Error(b.opName + " could not be called: " + e.what());
        }
    }
}

namespace events_detail {
void ReadBindings(EventListBase& list, const JsonValue& j, ReadContext& c, std::vector<Arg> sample) {
    if (!j.is_array()) c.Fail("expected a list of bindings");
    list.bindings.clear();
    // Sized once up front because the deferred step below holds a reference to its element; the
    // vector must not grow or be replaced until that step has run.
    list.bindings.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldScope scope(c, "[" + std::to_string(i) + "]");
        const JsonValue& e = j[i];
        if (!e.is_object() || !e.contains("target") || !e.contains("op") || !e["target"].is_string() ||
            !e["op"].is_string())
            c.Fail("a binding needs \"target\" (object path) and \"op\" (Type.Operation)");
        for (auto& [k, v] : e.items())
            if (k != "target" && k != "op" && k != "args") c.Fail("unknown key " + k);
        EventBinding& b = list.bindings[i];
        b.targetPath = e["target"].get<std::string>();
        b.opName = e["op"].get<std::string>();
        b.fixed = e.contains("args");
        if (b.fixed && !e["args"].is_array()) c.Fail("\"args\" must be a list");
        std::string where = c.FieldName();
        JsonValue args = b.fixed ? e["args"] : JsonValue::array();
        c.Defer([&b, &c, where, args, sample] {
            Object* target = c.ResolvePath(b.targetPath);
            if (!target) throw LoadError(c.file + ": " + where + ": no object at " + b.targetPath);
            std::string why = Resolve(target, b.opName, b.self, b.op);
            if (!why.empty()) throw LoadError(c.file + ": " + where + ": " + why);
            b.target = target;
            // Without an "args" key the array is empty, which suits an operation of arity 0. With
            // "args": [1] the same operation is refused: it takes 0 arguments, 1 given.
            if (b.fixed || b.op->arity == 0) {
                if (args.size() != b.op->arity)
                    throw LoadError(c.file + ": " + where + ": " + b.opName + " takes " +
                                    std::to_string(b.op->arity) + " arguments, " + std::to_string(args.size()) +
                                    " given");
                b.fixed = true;
                FieldScope s(c, where + ".args");
                b.args.clear();
                b.op->parse(b.args, args, c);
            } else {
                // The sample holds default values of the event's argument types, so a mismatch
                // shows at load and not at the first raise. For an (int, float) event and arity 1,
                // only the int is checked.
                std::span<const Arg> given(sample);
                if (b.op->arity < given.size()) given = given.first(b.op->arity);
                std::string bad = b.op->check(given);
                if (!bad.empty()) throw LoadError(c.file + ": " + where + ": " + b.opName + " " + bad);
            }
        });
    }
}

void WriteBindings(const EventListBase& list, JsonValue& o, const WriteContext& ctx) {
    o = JsonValue::array();
    for (auto& b : list.bindings) {
        JsonValue e;
        // A live target is written with the path PathOf gives now, not the one it was read from;
        // the stored path serves when there is no target.
        e["target"] = b.target ? ctx.PathOf(b.target.get()) : b.targetPath;
        e["op"] = b.opName;
        // Bindings to operations without parameters are fixed as well, so they are written with an
        // empty "args" list even if they were read without one.
        if (b.fixed) {
            JsonValue args = JsonValue::array();
            for (auto& a : b.args) {
                JsonValue x;
                std::visit(
                    [&](auto& v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, std::monostate>)
                            x = nullptr;
                        else if constexpr (std::is_same_v<V, glm::vec3>)
                            x = {v.x, v.y, v.z};
                        else if constexpr (std::is_same_v<V, Ref<Object>>)
                            x = v ? JsonValue(ctx.PathOf(v.get())) : JsonValue(nullptr);
                        else
                            x = v;
                    },
                    a);
                args.push_back(x);
            }
            e["args"] = args;
        }
        o.push_back(e);
    }
}
}  // namespace events_detail
