// Reading animator controller files. Everything named in a controller (states, parameters, behaviour
// types, event operations) is resolved here, so a broken controller fails when it loads, not in play.
#include <algorithm>
#include <initializer_list>

#include "platform/anim/Animation.h"

namespace {
std::map<std::string, StateMachineBehaviour::Kind, std::less<>>& Kinds() {
    // Built on first use, so a kind can be registered during static initialization whatever order
    // the source files start in. The transparent comparison lets FindKind search with a
    // string_view without making a string.
    static std::map<std::string, StateMachineBehaviour::Kind, std::less<>> kinds;
    return kinds;
}

void CheckKeys(const JsonValue& j, std::initializer_list<const char*> allowed, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected a record");
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        // An unlisted key is an error, so a misspelled optional field is reported instead of
        // quietly falling back to its default.
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            FieldScope s(c, key);
            c.Fail("unknown field");
        }
    }
}

const JsonValue* Member(const JsonValue& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// A name that is present but empty fails, so an empty result can only mean that an optional field
// was left out. ReadState relies on this for "speedParameter".
std::string Text(const JsonValue& j, const char* key, ReadContext& c, bool required) {
    FieldScope s(c, key);
    const JsonValue* v = Member(j, key);
    if (!v) {
        if (required) c.Fail("missing");
        return {};
    }
    if (!v->is_string() || v->get<std::string>().empty()) c.Fail("expected a name");
    return v->get<std::string>();
}

float Number(const JsonValue& j, const char* key, float fallback, ReadContext& c) {
    FieldScope s(c, key);
    const JsonValue* v = Member(j, key);
    // The fallback covers a missing field only; a value of the wrong type still fails.
    if (!v) return fallback;
    if (!v->is_number()) c.Fail("expected a number");
    return v->get<float>();
}

bool Flag(const JsonValue& j, const char* key, bool fallback, ReadContext& c) {
    FieldScope s(c, key);
    const JsonValue* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) c.Fail("expected true or false");
    return v->get<bool>();
}

const JsonValue& List(const JsonValue& j, const char* key, ReadContext& c) {
    // Static so that a missing list can be returned by reference, which makes the callers' loops
    // run zero times. Otherwise the result points into j and must not outlive it.
    static const JsonValue empty = JsonValue::array();
    const JsonValue* v = Member(j, key);
    if (!v) return empty;
    if (!v->is_array()) {
        FieldScope s(c, key);
        c.Fail("expected a list");
    }
    return *v;
}

AnimatorParameter ReadParameter(const JsonValue& j, ReadContext& c, const AnimatorController& ctl) {
    CheckKeys(j, {"name", "type", "default"}, c);
    AnimatorParameter p;
    p.name = Text(j, "name", c, true);
    // ctl holds just the parameters read so far, so each new one is compared with those before it
    // in the file.
    if (ctl.FindParameter(p.name) >= 0) {
        FieldScope s(c, "name");
        c.Fail("a second parameter named " + p.name);
    }
    static const std::pair<const char*, AnimatorParameterType> types[] = {
        {"Float", AnimatorParameterType::Float},
        {"Int", AnimatorParameterType::Int},
        {"Bool", AnimatorParameterType::Bool},
        {"Trigger", AnimatorParameterType::Trigger}};
    std::string type = Text(j, "type", c, true);
    auto it = std::find_if(std::begin(types), std::end(types), [&](auto& t) { return type == t.first; });
    if (it == std::end(types)) {
        FieldScope s(c, "type");
        c.Fail("unknown parameter type " + type + " (Float, Int, Bool or Trigger)");
    }
    p.type = it->second;
    const JsonValue* d = Member(j, "default");
    if (!d) return p;
    FieldScope s(c, "default");
    if (p.type == AnimatorParameterType::Float) {
        if (!d->is_number()) c.Fail("expected a number");
        p.defaultFloat = d->get<float>();
    } else if (p.type == AnimatorParameterType::Int) {
        if (!d->is_number_integer()) c.Fail("expected a whole number");
        p.defaultInt = d->get<int>();
    } else {
        // Bool and Trigger share this branch and both keep their start value in defaultBool.
        if (!d->is_boolean()) c.Fail("expected true or false");
        p.defaultBool = d->get<bool>();
    }
    return p;
}

// Arguments of an operation whose receivers are only known when the event fires.
Arg LooseArg(const JsonValue& j, ReadContext& c) {
    if (j.is_boolean()) return j.get<bool>();
    // Whole numbers are tested before numbers in general, because they pass both tests: 3 must
    // stay an int and 3.5 become a float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array() && j.size() == 3 &&
        std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); }))
        return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    c.Fail("expected a flag, a number, a text or [x, y, z]");
}

AnimationEventSpec ReadEvent(const JsonValue& j, ReadContext& c) {
    CheckKeys(j, {"time", "op", "args"}, c);
    AnimationEventSpec e;
    {
        FieldScope s(c, "time");
        // Checked before Number, whose fallback would turn a missing time into an event at 0.
        if (!Member(j, "time")) c.Fail("missing");
        e.time = Number(j, "time", 0, c);
        if (e.time < 0 || e.time > 1) c.Fail("a normalized time from 0 to 1");
    }
    std::string op = Text(j, "op", c, true);
    const JsonValue& args = List(j, "args", c);
    // The last dot splits the type from the operation: "Door.Open" gives the type "Door" and the
    // operation "Open". A name without a dot is offered to the active components of any type when
    // the event fires.
    auto dot = op.rfind('.');
    e.op = dot == std::string::npos ? op : op.substr(dot + 1);
    // With no type there is no operation to check against yet, so the arguments are stored as they
    // are written. Animator::Dispatch compares them with each receiver's operation through
    // ArgsFit.
    if (dot == std::string::npos) {
        FieldScope a(c, "args");
        for (std::size_t i = 0; i < args.size(); ++i) {
            FieldScope ai(c, "[" + std::to_string(i) + "]");
            e.args.push_back(LooseArg(args[i], c));
        }
        return e;
    }
    std::string typeName = op.substr(0, dot);
    const OpInfo* info = nullptr;
    {
        FieldScope s(c, "op");
        e.type = Registry::Find(typeName);
        if (!e.type || !e.type->isComponent) c.Fail("unknown component type " + typeName);
        info = e.type->FindOp(e.op);
        if (!info) c.Fail(typeName + " has no operation " + e.op);
        // The count is checked before parse gets the list. Dispatch skips ArgsFit for events with
        // a type, so this check and parse are what make the arguments match the operation.
        if (info->arity != args.size())
            c.Fail(op + " takes " + std::to_string(info->arity) + " arguments, " +
                   std::to_string(args.size()) + " given");
    }
    FieldScope a(c, "args");
    info->parse(e.args, args, c);
    return e;
}

AnimatorBehaviourSpec ReadBehaviour(const JsonValue& j, ReadContext& c) {
    CheckKeys(j, {"type", "fields"}, c);
    AnimatorBehaviourSpec b;
    std::string type = Text(j, "type", c, true);
    // The spec keeps a pointer into the registry map. Map entries do not move when others are
    // added, so it stays valid as more kinds are registered.
    b.kind = StateMachineBehaviour::FindKind(type);
    if (!b.kind) {
        FieldScope s(c, "type");
        c.Fail("unknown state behaviour " + type);
    }
    if (const JsonValue* f = Member(j, "fields")) b.fields = *f;
    // Read once into a scratch instance so bad fields fail now rather than when an animator starts.
    FieldScope s(c, "fields");
    auto scratch = b.kind->create();
    b.kind->info->Read(b.kind->self(scratch.get()), b.fields, c, true);
    return b;
}

AnimatorStateSpec ReadState(const JsonValue& j, ReadContext& c, const AnimatorController& ctl,
                            const AnimatorLayerSpec& layer) {
    CheckKeys(j, {"name", "length", "speed", "loop", "speedParameter", "behaviours", "events", "motion"}, c);
    AnimatorStateSpec s;
    s.name = Text(j, "name", c, true);
    // layer is still being filled and holds only the states before this one, which is enough to
    // catch a repeated name.
    if (layer.FindState(s.name) >= 0) {
        FieldScope f(c, "name");
        c.Fail("a second state named " + s.name);
    }
    s.length = Number(j, "length", 1, c);
    // Animator::Advance divides by the length, so zero must not get through. The negated test also
    // rejects a NaN, which "<= 0" would let pass.
    if (!(s.length > 0)) {
        FieldScope f(c, "length");
        c.Fail("must be above 0 seconds");
    }
    s.speed = Number(j, "speed", 1, c);
    // Zero is allowed and freezes the state. A negative speed would run time backwards, while the
    // event and exit time tests expect it only to grow.
    if (s.speed < 0) {
        FieldScope f(c, "speed");
        c.Fail("must not be negative");
    }
    s.loop = Flag(j, "loop", false, c);
    std::string mult = Text(j, "speedParameter", c, false);
    if (!mult.empty()) {
        // The parameter is stored as an index, so parameters must not be reordered or removed
        // after loading. The lookup also needs all of them read before the first layer.
        s.speedParameter = ctl.FindParameter(mult);
        FieldScope f(c, "speedParameter");
        if (s.speedParameter < 0) c.Fail("no parameter named " + mult);
        if (ctl.parameters[s.speedParameter].type != AnimatorParameterType::Float)
            c.Fail(mult + " is not a Float");
    }
    const JsonValue& behaviours = List(j, "behaviours", c);
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        FieldScope f(c, "behaviours[" + std::to_string(i) + "]");
        s.behaviours.push_back(ReadBehaviour(behaviours[i], c));
    }
    const JsonValue& events = List(j, "events", c);
    for (std::size_t i = 0; i < events.size(); ++i) {
        FieldScope f(c, "events[" + std::to_string(i) + "]");
        s.events.push_back(ReadEvent(events[i], c));
    }
    // FireEvents walks this list in order, so sorting makes events passed in the same step fire by
    // time. The stable sort keeps file order for events at equal times.
    std::stable_sort(s.events.begin(), s.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (const JsonValue* m = Member(j, "motion")) s.motion = AnimationClip::Read(*m, c);
    s.shortNameHash = Animator::StringToHash(s.name);
    // The state "Run" in the layer "Base" is hashed as "Base.Run", so equal state names in
    // different layers get separate full path hashes.
    s.fullPathHash = Animator::StringToHash(layer.name + "." + s.name);
    return s;
}

int StateRef(const JsonValue& j, const char* key, ReadContext& c, const AnimatorLayerSpec& layer,
             bool anyAllowed) {
    std::string name = Text(j, key, c, true);
    // -1 is the source value that FindTransition treats as any state. The word is tested before
    // the state names, so in "from" it does not refer to a state that happens to be called "Any".
    if (anyAllowed && name == "Any") return -1;
    int i = layer.FindState(name);
    if (i < 0) {
        FieldScope s(c, key);
        c.Fail("no state named " + name + " in layer " + layer.name);
    }
    return i;
}

AnimatorCondition ReadCondition(const JsonValue& j, ReadContext& c, const AnimatorController& ctl) {
    CheckKeys(j, {"parameter", "mode", "threshold"}, c);
    AnimatorCondition cond;
    std::string name = Text(j, "parameter", c, true);
    cond.parameter = ctl.FindParameter(name);
    if (cond.parameter < 0) {
        FieldScope s(c, "parameter");
        c.Fail("no parameter named " + name);
    }
    std::string mode = Text(j, "mode", c, true);
    // Read for every mode, though If and IfNot do not use it.
    cond.threshold = Number(j, "threshold", 0, c);
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    auto it = std::find_if(std::begin(modes), std::end(modes), [&](auto& m) { return mode == m.first; });
    FieldScope s(c, "mode");
    if (it == std::end(modes))
        c.Fail("unknown mode " + mode + " (If, IfNot, Greater, Less, Equals, NotEqual)");
    cond.mode = it->second;
    auto type = ctl.parameters[cond.parameter].type;
    bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    // If takes a Bool or Trigger, IfNot a Bool only, and the four comparisons a Float or Int. So
    // Greater on a Trigger fails here, and ConditionHolds can pick the flag or the number by mode
    // alone without checking the type again.
    bool fits = cond.mode == AnimatorConditionMode::If      ? !numeric
                : cond.mode == AnimatorConditionMode::IfNot ? type == AnimatorParameterType::Bool
                                                            : numeric;
    if (!fits) c.Fail(mode + " does not apply to the parameter " + name);
    return cond;
}

AnimatorTransition ReadTransition(const JsonValue& j, ReadContext& c, const AnimatorController& ctl,
                                  const AnimatorLayerSpec& layer) {
    CheckKeys(
        j,
        {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"},
        c);
    AnimatorTransition t;
    t.from = StateRef(j, "from", c, layer, true);
    t.to = StateRef(j, "to", c, layer, false);
    const JsonValue& conditions = List(j, "conditions", c);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        FieldScope s(c, "conditions[" + std::to_string(i) + "]");
        t.conditions.push_back(ReadCondition(conditions[i], c, ctl));
    }
    t.hasExitTime = Flag(j, "hasExitTime", false, c);
    // In normalized time, so the default is the end of the first cycle. Values above 1 are
    // allowed: 2.5 is reached after two and a half cycles.
    t.exitTime = Number(j, "exitTime", 1, c);
    t.duration = Number(j, "duration", 0, c);
    t.offset = Number(j, "offset", 0, c);
    t.canTransitionToSelf = Flag(j, "canTransitionToSelf", false, c);
    if (t.exitTime < 0) {
        FieldScope s(c, "exitTime");
        c.Fail("must not be negative");
    }
    if (t.duration < 0) {
        FieldScope s(c, "duration");
        c.Fail("must not be negative");
    }
    // The offset is the normalized time at which the destination starts, so 0.25 enters it a
    // quarter of the way in.
    if (t.offset < 0 || t.offset > 1) {
        FieldScope s(c, "offset");
        c.Fail("a normalized time from 0 to 1");
    }
    // Such a transition would fire on every evaluation.
    if (t.conditions.empty() && !t.hasExitTime) c.Fail("a transition needs conditions or an exit time");
    return t;
}

AnimatorLayerSpec ReadLayer(const JsonValue& j, ReadContext& c, const AnimatorController& ctl, bool first) {
    CheckKeys(j, {"name", "weight", "ikPass", "defaultState", "states", "transitions"}, c);
    AnimatorLayerSpec layer;
    // The name comes first because ReadState builds each state's full path hash from it.
    layer.name = Text(j, "name", c, true);
    if (ctl.FindLayer(layer.name) >= 0) {
        FieldScope s(c, "name");
        c.Fail("a second layer named " + layer.name);
    }
    // The first layer counts fully unless told otherwise, and later ones start without influence.
    // Out-of-range weights are clamped instead of refused, so 1.5 loads as 1.
    layer.defaultWeight = std::clamp(Number(j, "weight", first ? 1.f : 0.f, c), 0.f, 1.f);
    layer.ikPass = Flag(j, "ikPass", false, c);
    const JsonValue& states = List(j, "states", c);
    if (states.empty()) {
        FieldScope s(c, "states");
        c.Fail("a layer needs at least one state");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        FieldScope s(c, "states[" + std::to_string(i) + "]");
        layer.states.push_back(ReadState(states[i], c, ctl, layer));
    }
    // Without the field the first state is the default, an index that exists because an empty
    // state list was refused above.
    layer.defaultState = Member(j, "defaultState") ? StateRef(j, "defaultState", c, layer, false) : 0;
    // Transitions name states in either direction, so they can only be resolved once the whole
    // state list has been read.
    const JsonValue& transitions = List(j, "transitions", c);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        FieldScope s(c, "transitions[" + std::to_string(i) + "]");
        layer.transitions.push_back(ReadTransition(transitions[i], c, ctl, layer));
    }
    return layer;
}
}  // namespace

void StateMachineBehaviour::AddKindImpl(Kind k) {
    std::string name = k.name;
    // Registering a name again replaces the earlier kind inside the same map entry, so pointers
    // from FindKind then see the new one.
    Kinds()[name] = std::move(k);
}

const StateMachineBehaviour::Kind* StateMachineBehaviour::FindKind(std::string_view name) {
    auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : &it->second;
}

// Returns the index of the first match or -1. Callers must test for -1 before indexing, since the
// value is also stored as "any state" in a transition's source.
int AnimatorLayerSpec::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& path,
                                                                  std::string& error) {
    auto j = Assets::ReadJson(path, error);
    if (!j) return nullptr;
    auto c = FromJson(*j, Assets::FullPath(path), error);
    // The path is recorded only on success; after a failure the caller gets null and the reason in
    // error.
    if (c) c->path = path;
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const JsonValue& j, const std::string& file,
                                                                 std::string& error) {
    ReadContext c;
    c.file = file;
    auto ctl = std::make_shared<AnimatorController>();
    // The readers report problems by throwing, and the lines after a Fail count on it not
    // returning. This is the one place that turns the exception into error text; the half-filled
    // controller is released on the way out.
    try {
        CheckKeys(j, {"parameters", "layers"}, c);
        const JsonValue& params = List(j, "parameters", c);
        // Parameters come before layers because states and conditions look them up by name while
        // they are read.
        for (std::size_t i = 0; i < params.size(); ++i) {
            FieldScope s(c, "parameters[" + std::to_string(i) + "]");
            ctl->parameters.push_back(ReadParameter(params[i], c, *ctl));
        }
        const JsonValue& layers = List(j, "layers", c);
        if (layers.empty()) {
            FieldScope s(c, "layers");
            c.Fail("a controller needs at least one layer");
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            FieldScope s(c, "layers[" + std::to_string(i) + "]");
            ctl->layers.push_back(ReadLayer(layers[i], c, *ctl, i == 0));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return ctl;
}

int Animator::StringToHash(std::string_view s) {
    std::uint32_t h = 2166136261u;  // FNV-1a: stable across runs and builds
    // Read as unsigned char so that bytes from 0x80 up are not sign-extended: 0xE9 must mix in as
    // 233, whether or not char is signed on the platform.
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 16777619u;
    }
    // The top bit may be set, so hashes can be negative. Compare them for equality and do not use
    // a negative value as a sign of failure.
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view n) const {
    // An info without a state matches nothing, not even an empty name.
    if (name.empty()) return false;
    if (n == name) return true;
    // Compares with "layer.state" piece by piece, without building the joined string. For "Base"
    // and "Run" the length must be 4 + 1 + 3 = 8 with the dot at index 4. The length test has to
    // come first, as it keeps the later indexing in range.
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
}
