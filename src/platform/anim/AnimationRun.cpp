// One evaluation of an Animator: per layer, apply the pending Play/CrossFade, advance the current (and
// next) state, fire animation events that playback passed, finish or start transitions, then run the
// state hooks' updates; after all layers, the IK pass.
// Every OnStateEnter is matched by exactly one OnStateExit. A timed transition enters its destination
// when it starts and exits its source when it ends; an instant change exits first, then enters.
#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"

namespace {
// Normalized times are sums of float frame steps; this keeps "reached 0.5" from missing by a rounding.
constexpr double kEps = 1e-6;
// A hitch cannot fire a looping state's events more than this many cycles in one evaluation.
constexpr double kMaxCyclesPerStep = 64;

// Tells whether playback went over the point "at" in this step. The start is left out and the end
// included, so a point on the border of two steps counts once: at 0.5, the step 0.4 to 0.5 passes
// it and 0.5 to 0.6 does not. A fresh state includes its start too, or an event at 0 would be lost
// when the state is entered at 0.
bool Passed(double at, double prev, double cur, bool fresh) {
    return at <= cur + kEps && (fresh ? at >= prev - kEps : at > prev + kEps);
}
}  // namespace

void Animator::Evaluate(float deltaTime) {
    // State hooks and event receivers run inside an evaluation and can reach this animator, so a
    // nested call is refused before it can change the layer runs in use.
    if (evaluating_) {
        ReportOnce("Evaluate was called from inside its own evaluation");
        return;
    }
    Sync();
    if (!built_) return;
    auto keep = built_;  // hooks cannot drop the controller under us
    evaluating_ = true;
    // Numbers this evaluation. States entered during it and targets already posed in it are
    // recognized by comparing with this value.
    ++step_;
    // A negative delta or speed counts as zero, so playback can pause but does not run backwards.
    double dt = std::max(0.0, static_cast<double>(deltaTime) * std::max(0.f, speed));
    for (std::size_t li = 0; li < layers_.size(); ++li) StepLayer(static_cast<int>(li), dt);
    // A separate loop, so every layer has settled its states before a pose is written. Layer order
    // matters: a later layer blends over what earlier ones wrote in this evaluation.
    for (std::size_t li = 0; li < layers_.size(); ++li) ApplyMotion(static_cast<int>(li));
    RunIKPass();
    evaluating_ = false;
}

void Animator::StepLayer(int li, double dt) {
    LayerRun& L = layers_[li];
    // Applied before time advances, so a state entered by a request already moves by dt in this
    // evaluation.
    if (L.request.kind != RequestKind::None) ApplyRequest(li);
    if (L.current < 0) Enter(li, built_->layers[li].defaultState, 0, false);

    double prev = L.currentTime;
    bool fresh = L.currentFresh;
    L.currentTime = Advance(li, L.current, prev, dt);
    L.currentFresh = false;
    FireEvents(li, L.current, prev, L.currentTime, fresh);
    if (L.next >= 0) {
        double nextPrev = L.nextTime;
        bool nextFresh = L.nextFresh;
        L.nextTime = Advance(li, L.next, nextPrev, dt);
        L.nextFresh = false;
        FireEvents(li, L.next, nextPrev, L.nextTime, nextFresh);
        L.transitionElapsed += dt;
        if (L.transitionElapsed + kEps >= L.transitionDuration) {
            FinishTransition(li);
            // The destination is now the current state, so the window tested for its exit time
            // must be its own and not that of the state just left.
            prev = nextPrev;
            fresh = nextFresh;
        }
    }
    // No transition is looked up while a fade is running. One that finished just above has cleared
    // next, so a follow-up can start in the same evaluation.
    if (L.next < 0)
        if (const AnimatorTransition* t = FindTransition(li, prev, L.currentTime, fresh)) {
            // Cleared before the transition's hooks run, so a trigger that a hook sets again stays
            // set for a later evaluation.
            ConsumeTriggers(*t);
            StartTransition(li, t->to, t->duration, t->offset);
        }
    // A state entered in this evaluation has just had its OnStateEnter; its updates begin with the
    // next one.
    if (L.current >= 0 && L.currentSince != step_) CallHooks(li, L.current, L.currentTime, Hook::Update);
    if (L.next >= 0 && L.nextSince != step_) CallHooks(li, L.next, L.nextTime, Hook::Update);
}

void Animator::ApplyRequest(int li) {
    LayerRun& L = layers_[li];
    Request r = L.request;
    // Cleared before any hook runs, so a request made by a hook below is kept for the next
    // evaluation.
    L.request = {};
    if (r.kind == RequestKind::CrossFade && r.duration > 0 && L.current >= 0) {
        if (L.next == r.state) return;  // already fading there: asking every frame must not restart it
        // Only one fade runs at a time. If A is fading to B and C is requested, A exits, B becomes
        // current at once and the new fade goes from B to C.
        if (L.next >= 0) FinishTransition(li);
        StartTransition(li, r.state, r.duration, r.time);
        return;
    }
    // An immediate change leaves both sides of a running fade, destination first, so each state
    // that was entered also gets its exit.
    if (L.next >= 0) {
        int n = L.next;
        L.next = -1;
        Exit(li, n, L.nextTime);
    }
    if (L.current >= 0) Exit(li, L.current, L.currentTime);
    Enter(li, r.state, r.time, false);
}

void Animator::Enter(int li, int state, double time, bool asNext) {
    LayerRun& L = layers_[li];
    if (asNext) {
        L.next = state;
        L.nextTime = time;
        L.nextFresh = true;
        L.nextSince = step_;
    } else {
        L.current = state;
        L.currentTime = time;
        L.currentFresh = true;
        L.currentSince = step_;
    }
    // Called after the run's fields are set, so a hook that asks the animator already finds the
    // new state.
    CallHooks(li, state, time, Hook::Enter);
}

void Animator::Exit(int li, int state, double time) {
    CallHooks(li, state, time, Hook::Exit);
}

void Animator::StartTransition(int li, int to, double duration, double offset) {
    LayerRun& L = layers_[li];
    if (duration <= 0) {
        Exit(li, L.current, L.currentTime);
        Enter(li, to, offset, false);
        return;
    }
    // Set before Enter so that its hooks see the new fade. The duration is above zero here, which
    // ApplyMotion needs because it divides by it.
    L.transitionElapsed = 0;
    L.transitionDuration = duration;
    Enter(li, to, offset, true);
}

void Animator::FinishTransition(int li) {
    LayerRun& L = layers_[li];
    int old = L.current;
    double oldTime = L.currentTime;
    L.current = L.next;
    L.currentTime = L.nextTime;
    // The fresh flag and entry step move along with the state, so it is not treated as newly
    // entered when its fade ends.
    L.currentFresh = L.nextFresh;
    L.currentSince = L.nextSince;
    L.next = -1;
    Exit(li, old, oldTime);
}

const AnimatorTransition* Animator::FindTransition(int li, double prev, double cur, bool fresh) const {
    const AnimatorLayerSpec& entry = built_->layers[li];
    const LayerRun& L = layers_[li];
    const AnimatorStateSpec& state = entry.states[L.current];
    // Transitions from any state are tried before those of the current state, each group in file
    // order, and the first match wins.
    for (bool any : {true, false})
        for (const AnimatorTransition& t : entry.transitions) {
            if (any ? t.from != -1 : t.from != L.current) continue;
            if (any && t.to == L.current && !t.canTransitionToSelf) continue;
            if (t.hasExitTime) {
                double e = t.exitTime;
                bool met;
                if (state.loop && e < 1) {
                    // With an exit time of 0.75 and a step from 1.7 to 1.8, floor(1.05) + 0.75 =
                    // 1.75 lies in the step, so the exit is met. It is met once per cycle, and the
                    // conditions must hold in that same step. Before the first crossing the result
                    // is negative (0.5 gives -0.25) and is refused below.
                    double at = std::floor(cur - e + kEps) + e;  // last crossing of the exit point
                    met = at >= -kEps && Passed(at, prev, cur, fresh);
                } else {
                    // Without a loop, or with an exit time of 1 or more, the exit stays met once
                    // reached, so the conditions may come true later.
                    met = cur + kEps >= e;
                }
                if (!met) continue;
            }
            if (std::all_of(t.conditions.begin(), t.conditions.end(),
                            [this](const AnimatorCondition& c) { return ConditionHolds(c); }))
                return &t;
        }
    return nullptr;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const ParamValue& v = params_[c.parameter];
    float number =
        built_->parameters[c.parameter].type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        case AnimatorConditionMode::Equals:
            return number == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != c.threshold;
    }
    return false;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (built_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            params_[c.parameter].b = false;
}

double Animator::Advance(int li, int state, double time, double dt) const {
    const AnimatorStateSpec& s = built_->layers[li].states[state];
    double mult = s.speedParameter >= 0 ? std::max(0.f, params_[s.speedParameter].f) : 1.0;
    // Time is counted in cycles and not wrapped: 2.25 is a quarter into the third. With dt 0.1,
    // speed 2, multiplier 1 and length 0.5 it grows by 0.4.
    return time + dt * s.speed * mult / s.length;
}

void Animator::FireEvents(int li, int state, double prev, double cur, bool fresh) {
    const AnimatorStateSpec& s = built_->layers[li].states[state];
    if (s.events.empty()) return;
    if (!s.loop) {
        for (const AnimationEventSpec& e : s.events)
            if (Passed(e.time, prev, cur, fresh)) Dispatch(e);
        return;
    }
    // Each cycle the step touches is tried with its events shifted by the cycle number. From 0.9
    // to 1.2 an event at 0.1 is missed as 0.1 but passed as 1.1.
    double first = std::floor(prev), last = std::min(std::floor(cur + kEps), first + kMaxCyclesPerStep);
    for (double k = first; k <= last; ++k)
        for (const AnimationEventSpec& e : s.events)
            if (Passed(k + e.time, prev, cur, fresh)) Dispatch(e);
}

bool Animator::ArgsFit(const OpInfo& op, const AnimationEventSpec& e) {
    // The answer is cached per operation and event address, so a misfit is checked and reported
    // once, not on every firing.
    auto key = std::make_pair(&op, &e);
    auto it = argsFit_.find(key);
    if (it != argsFit_.end()) return it->second;
    std::string why = op.arity == e.args.size()
                          ? op.check(e.args)
                          : "takes " + std::to_string(op.arity) + " arguments, the event gives " +
                                std::to_string(e.args.size());
    if (!why.empty()) ReportOnce("animation event " + e.op + ": " + why);
    return argsFit_[key] = why.empty();
}

void Animator::Dispatch(const AnimationEventSpec& e) {
    // The receivers are gathered before the first call, because an operation may add or remove
    // components. Each reference is then looked up again just before use, and a null one is
    // skipped.
    std::vector<Ref<Component>> receivers;
    for (Component* c : gameObject().GetComponents<Component>()) receivers.push_back(c);
    bool received = false;
    for (auto& r : receivers) {
        Component* c = r.get();
        const TypeInfo* type = c ? c->typeInfo() : nullptr;
        if (!type || !c->isActiveAndEnabled() || (e.type && !type->IsA(*e.type))) continue;
        void* self = type->fromComponent(c);
        const OpInfo* op = type->FindOp(e.op, &self);
        if (!op) continue;
        // Set before the arguments are checked, so a misfit is reported as such and not also as a
        // missing receiver.
        received = true;
        if (!e.type && !ArgsFit(*op, e)) continue;
        try {
            op->call(self, e.args);
        } catch (const std::exception& ex) {
            Log::Error("animation event " + e.op + " on " + c->typeName() + " failed: " + ex.what());
        }
    }
    if (!received) ReportOnce("animation event " + e.op + " has no receiver");
}

AnimatorStateInfo Animator::Info(int li, int state, double time) const {
    const AnimatorLayerSpec& layer = built_->layers[li];
    const AnimatorStateSpec& s = layer.states[state];
    AnimatorStateInfo info;
    info.name = s.name;
    info.layerName = layer.name;
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = s.length;
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.f;
    info.loop = s.loop;
    return info;
}

void Animator::CallHooks(int li, int state, double time, Hook hook) {
    auto& list = layers_[li].behaviours[state];
    if (list.empty()) return;
    // Built once, so all behaviours of the state get the same values even if one of them changes a
    // parameter.
    AnimatorStateInfo info = Info(li, state, time);
    for (auto& b : list) {
        // Caught per behaviour, so one that throws does not keep the others from their enter,
        // update or exit call.
        try {
            if (hook == Hook::Enter) b->OnStateEnter(*this, info, li);
            if (hook == Hook::Update) b->OnStateUpdate(*this, info, li);
            if (hook == Hook::Exit) b->OnStateExit(*this, info, li);
        } catch (const std::exception& e) {
            Log::Error("state behaviour on " + info.name + " failed: " + e.what());
        }
    }
}
