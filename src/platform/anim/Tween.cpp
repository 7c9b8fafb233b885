/*
 * Plays tweens: Create packs a start function and an apply function into a state owned by one
 * shared engine system, and hands back only an id. After each update the system adds the frame
 * time to the live tweens, runs start once when the delay is over, then feeds eased progress to
 * apply until the last step. The transform helpers have start fill a shared heap block that apply
 * then reads. Handles look their state up by id, so one kept past the end of its tween does
 * nothing.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabola arcs, one per bounce. The comma expression first shifts t to the centre of its
// arc, then returns the height. For t = 0.5 the second arc applies: t becomes about -0.045 and the
// result is about 0.766.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // These two checks make the ends exact. The bare formulas can miss them: InExpo at 0 would
    // give 2^-10, about 0.001, instead of 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float back = 1.70158f, backInOut = back * 1.525f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3.f);
        case Ease::InQuart:
            return std::pow(t, 4.f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - 8 * std::pow(1 - t, 4.f);
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            // The halves meet in the middle: at t = 0.5 both give 0.5.
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // The squared term wins while t is small, so the value first dips below zero: at t =
            // 0.2 it is about -0.046. Setters must cope with values outside the start-to-end
            // range.
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (4 * t * t * ((backInOut + 1) * 2 * t - backInOut)) / 2
                       : ((2 * t - 2) * (2 * t - 2) * ((backInOut + 1) * (2 * t - 2) + backInOut) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InBounce:
            // An In curve is the Out curve turned round in both axes; InOutBounce plays each at
            // half size and double speed.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

namespace {
// Everything one tween knows. Loop number and progress are worked out afresh from `elapsed` on
// each step, so changing delay, ease or loops while it plays takes effect at the next step and may
// make the value jump.
struct TweenState {
    std::uint64_t id = 0;
    Ref<Object> target;
    // Tells "never had a target" from "target is gone"; the reference alone tests false in both
    // cases.
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    double elapsed = 0;  // since creation, delay included
    // Loop ends that Advance has already reported through onStepComplete.
    int loopsDone = 0;
    bool started = false;
    bool killed = false;
    // Set before the final apply, while `killed` follows only after the last step callback. In
    // between the tween is still live, and this flag stops it from being completed twice.
    bool completed = false;
    std::function<void()> start;
    std::function<void(float)> apply;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    bool TargetGone() const { return hasTarget && !target; }
    bool Live() const { return !killed && !TargetGone(); }
};

// Owns the states in order of creation. They sit behind unique_ptr, so their addresses hold while
// the vector grows, and byId_ can point straight at them; an entry must leave byId_ together with
// its state.
class TweenSystem final : public EngineSystem {
public:
    static TweenSystem& Get() { return RegisteredSystem<TweenSystem>(); }
    int order() const override { return 10; }  // before animators, so tweened parameters count this frame

    // Ids start at 1 and are not reused, so the id 0 of a default handle finds nothing. The
    // returned pointer is good only until a sweep drops the state; keep the id instead.
    TweenState* Add(std::unique_ptr<TweenState> t) {
        t->id = ++lastId_;
        TweenState* raw = t.get();
        byId_[raw->id] = raw;
        tweens_.push_back(std::move(t));
        return raw;
    }
    // Also hides tweens that are dead but not yet swept, so handles see them as gone at once.
    TweenState* Find(std::uint64_t id) {
        auto it = byId_.find(id);
        return it != byId_.end() && it->second->Live() ? it->second : nullptr;
    }
    // A snapshot of ids rather than pointers, for loops whose callbacks may add, kill or sweep
    // tweens. Look each id up again before using it.
    std::vector<std::uint64_t> LiveIds() {
        std::vector<std::uint64_t> out;
        for (auto& t : tweens_)
            if (t->Live()) out.push_back(t->id);
        return out;
    }
    void AfterUpdate() override;
    void Kill(TweenState& t, bool complete);
    // Dead tweens are dropped only when no tween work is on the stack that might still touch one.
    void Sweep() {
        if (busy_ > 0) return;
        std::erase_if(tweens_, [this](const std::unique_ptr<TweenState>& t) {
            if (t->Live()) return false;
            byId_.erase(t->id);
            return true;
        });
    }
    // The fixed seed starts the generator in the same state on each run until SetRandomSeed is
    // called.
    std::mt19937 rng{0x5eed};

private:
    void Advance(TweenState& t, double dt);
    void Finish(TweenState& t);
    // Runs the callback if there is one, then tells whether the tween may go on. The check comes
    // after the call because the callback itself may kill the tween or destroy the target; on
    // false the caller must stop.
    bool Call(TweenState& t, const std::function<void()>& fn) {
        if (fn && t.Live()) fn();
        return !t.killed && !t.TargetGone();
    }
    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::unordered_map<std::uint64_t, TweenState*> byId_;
    std::uint64_t lastId_ = 0;
    // A depth, not a flag: Kill can run inside AfterUpdate or inside another Kill, and only the
    // outermost level may sweep.
    int busy_ = 0;
};

// Turns time around before easing, so a backward Yoyo loop retraces the forward curve. With local
// = 0.25, loop 0 eases 0.25 and loop 1 eases 0.75.
float Progress(const TweenState& t, int loop, double local) {
    bool backwards = t.loopType == LoopType::Yoyo && loop % 2 == 1;
    return EaseValue(t.ease, static_cast<float>(backwards ? 1 - local : local));
}

void TweenSystem::AfterUpdate() {
    ++busy_;
    // Tweens added by callbacks land past `n` and first advance next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Callbacks may grow the vector, but this reference is to the state itself, and busy_
        // keeps sweeps from removing or shifting entries during the loop.
        TweenState& t = *tweens_[i];
        if (!t.Live()) continue;
        try {
            Advance(t, t.realTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        } catch (const std::exception& e) {
            // A callback that throws a standard exception ends only its own tween; the others
            // still advance this frame.
            Log::Error(std::string("tween callback failed: ") + e.what());
            t.killed = true;
        }
    }
    --busy_;
    Sweep();
}

void TweenSystem::Advance(TweenState& t, double dt) {
    t.elapsed += dt;
    if (!t.started) {
        if (t.elapsed + 1e-9 < t.delay) return;
        t.started = true;
        // Captures the start value before OnStart runs, so whatever OnStart changes does not alter
        // where the tween starts from.
        if (t.start) t.start();
        if (!Call(t, t.onStart)) return;
    }
    // Time beyond the delay counts as play: with a delay of 0.5 and 0.52 elapsed, the first step
    // is already 0.02 s in.
    double playing = t.elapsed - t.delay;
    // Frame steps are floats; without the tolerance a 1 s tween could end a frame late.
    if (t.duration <= 0 || (t.loops >= 0 && playing + 1e-6 >= static_cast<double>(t.duration) * t.loops)) {
        // A zero duration ends here even with endless loops, which also keeps the division below
        // from dividing by zero.
        Finish(t);
        return;
    }
    // With a duration of 2 and 5 seconds played, cycles is 2.5: loop 2, halfway through.
    double cycles = playing / t.duration;
    int loop = static_cast<int>(std::floor(cycles));
    if (t.TargetGone()) return;
    t.apply(Progress(t, loop, cycles - loop));
    if (!Call(t, t.onUpdate)) return;
    // One long frame can cross several loop ends, and each gets its own call. The end of the last
    // loop is reported by Finish instead.
    while (t.loopsDone < loop)
        if (++t.loopsDone, !Call(t, t.onStepComplete)) return;
}

// Final value, last update, completion; each at most once.
void TweenSystem::Finish(TweenState& t) {
    if (t.completed || t.TargetGone()) return;
    t.completed = true;
    // The final value depends on the last loop. Yoyo with 2 loops ends on loop 1, backwards, so
    // progress is 0 and the value returns to its start; with 3 it ends on 1. An endless tween
    // completed by hand counts as loop 0 and lands on the end value.
    int last = t.loops > 0 ? t.loops - 1 : 0;
    t.apply(Progress(t, last, 1));
    // A plain Kill from either of these two callbacks stops here, and OnComplete does not run.
    if (!Call(t, t.onUpdate)) return;
    if (!Call(t, t.onStepComplete)) return;
    auto onComplete = t.onComplete;
    // From here on handles and IsTweening no longer see this tween, even from inside its own
    // OnComplete.
    t.killed = true;  // done before the callback, which may well start a new tween on the same value
    if (onComplete && !t.TargetGone()) onComplete();
}

// Without `complete` the value stays wherever the last step left it. The closing sweep may free
// the state, so callers must not touch `t` after this returns.
void TweenSystem::Kill(TweenState& t, bool complete) {
    if (!t.Live()) return;
    if (complete && t.completed) return;  // asked from its own last update: it is completing already
    ++busy_;
    if (complete) {
        try {
            // Completing a tween still in its delay has to run start first, because apply reads
            // what start captured: LookAt has no end rotation until then. OnStart is not called on
            // this path.
            if (!t.started) {
                t.started = true;
                if (t.start) t.start();
            }
            Finish(t);
        } catch (const std::exception& e) {
            Log::Error(std::string("tween callback failed: ") + e.what());
        }
    }
    // Repeated here for a plain kill, and for a completion cut short by an exception or by a lost
    // target.
    t.killed = true;
    --busy_;
    Sweep();
}
}  // namespace

// ---- handle -----------------------------------------------------------------------------------------
#define NF_TWEEN_SET(stmt)                              \
    if (TweenState* t = TweenSystem::Get().Find(id_)) { \
        stmt;                                           \
    }                                                   \
    return *this

// Like the setters below, finds the state by id, changes it if the tween is live, and returns the
// handle for chaining.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    NF_TWEEN_SET(t->ease = ease);
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    NF_TWEEN_SET(t->delay = std::max(0.f, seconds));
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 is raised to 1.
    NF_TWEEN_SET(t->loops = loops < 0 ? -1 : std::max(1, loops); t->loopType = type);
}
TweenHandle& TweenHandle::SetUpdate(bool realTime) {
    NF_TWEEN_SET(t->realTime = realTime);
}
TweenHandle& TweenHandle::SetTarget(Object* target) {
    // Changes only whose life the tween follows and what Kill matches; the functions still drive
    // the object they captured. A null target unties the tween from any object's life.
    NF_TWEEN_SET(t->target = target; t->hasTarget = target != nullptr);
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    // Each On... setter replaces the earlier callback rather than adding to it.
    NF_TWEEN_SET(t->onStart = std::move(fn));
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    NF_TWEEN_SET(t->onUpdate = std::move(fn));
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    NF_TWEEN_SET(t->onStepComplete = std::move(fn));
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    NF_TWEEN_SET(t->onComplete = std::move(fn));
}
#undef NF_TWEEN_SET

void TweenHandle::Kill(bool complete) {
    if (TweenState* t = TweenSystem::Get().Find(id_)) TweenSystem::Get().Kill(*t, complete);
}
bool TweenHandle::IsActive() const {
    return TweenSystem::Get().Find(id_) != nullptr;
}
float TweenHandle::Elapsed() const {
    TweenState* t = TweenSystem::Get().Find(id_);
    // Stays at 0 during the delay, then counts through all loops without starting over.
    return t ? static_cast<float>(std::max(0.0, t->elapsed - t->delay)) : 0.f;
}

// ---- statics ----------------------------------------------------------------------------------------
TweenHandle Tween::Create(Object* target, float duration, std::function<void()> start,
                          std::function<void(float)> apply, Ease defaultEase) {
    auto t = std::make_unique<TweenState>();
    t->target = target;
    t->hasTarget = target != nullptr;
    // A negative duration becomes 0: the tween then starts and finishes in a single step, once its
    // delay is over.
    t->duration = std::max(0.f, duration);
    t->ease = defaultEase;
    t->start = std::move(start);
    t->apply = std::move(apply);
    // Nothing has run yet at this point; the first step comes in a later AfterUpdate, so setters
    // chained on the handle are in place by then.
    return TweenHandle(TweenSystem::Get().Add(std::move(t))->id);
}

int Tween::Kill(Object* target, bool complete) {
    // Tweens without a target cannot be reached this way; use their handle or KillAll.
    if (!target) return 0;
    int n = 0;
    // Works from a snapshot, so tweens started by completion callbacks are neither killed nor
    // counted, while those the callbacks killed are skipped by the lookup.
    for (std::uint64_t id : TweenSystem::Get().LiveIds())
        if (TweenState* t = TweenSystem::Get().Find(id); t && t->hasTarget && t->target.get() == target) {
            TweenSystem::Get().Kill(*t, complete);
            ++n;
        }
    return n;
}

bool Tween::IsTweening(Object* target) {
    if (!target) return false;
    for (std::uint64_t id : TweenSystem::Get().LiveIds())
        if (TweenState* t = TweenSystem::Get().Find(id); t->hasTarget && t->target.get() == target)
            return true;
    return false;
}

void Tween::KillAll(bool complete) {
    for (std::uint64_t id : TweenSystem::Get().LiveIds())
        if (TweenState* t = TweenSystem::Get().Find(id)) TweenSystem::Get().Kill(*t, complete);
}

int Tween::ActiveCount() {
    // Tweens still waiting out their delay count too.
    return static_cast<int>(TweenSystem::Get().LiveIds().size());
}

void Tween::SetRandomSeed(std::uint32_t seed) {
    TweenSystem::Get().rng.seed(seed);
}

TweenHandle Tween::Float(Object* target, float from, float to, float duration,
                         std::function<void(float)> onValue) {
    return Create(target, duration, nullptr, [from, to, onValue](float t) {
        if (onValue) onValue(Interpolate(from, to, t));
    });
}

// A zero-length tween whose delay does the waiting. The empty lambda is needed: Finish calls apply
// without testing it, and an empty std::function would throw before OnComplete was reached.
TweenHandle Tween::DelayedCall(Object* target, float delay, std::function<void()> fn) {
    return Create(
               target, 0, nullptr, [](float) {}, Ease::Linear)
        .SetDelay(delay)
        .OnComplete(std::move(fn));
}

// ---- transforms -------------------------------------------------------------------------------------
TweenHandle Tween::Move(Transform& t, const glm::vec3& end, float duration) {
    // The lambdas hold a bare pointer, kept valid by making the transform the target as well: no
    // step runs once it is gone. A tween given another target must not outlive the transform. The
    // helpers below work the same way.
    Transform* p = &t;
    return To<glm::vec3>(
        p, [p] { return p->position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, end, duration);
}

TweenHandle Tween::LocalMove(Transform& t, const glm::vec3& end, float duration) {
    Transform* p = &t;
    return To<glm::vec3>(
        p, [p] { return p->localPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); }, end, duration);
}

TweenHandle Tween::Rotate(Transform& t, const glm::quat& end, float duration) {
    Transform* p = &t;
    return To<glm::quat>(
        p, [p] { return p->rotation(); }, [p](glm::quat q) { p->SetRotation(q); }, end, duration);
}

TweenHandle Tween::LocalRotate(Transform& t, const glm::quat& end, float duration) {
    Transform* p = &t;
    return To<glm::quat>(
        p, [p] { return p->localRotation(); }, [p](glm::quat q) { p->SetLocalRotation(q); }, end, duration);
}

TweenHandle Tween::Rotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    // Fast goes through a quaternion and slerps the short way, so an end of 270 degrees from 0
    // turns 90 the other way. The other mode blends the angles as plain numbers: 0 to 720 makes
    // two full turns.
    if (mode == RotateMode::Fast) return Rotate(t, QuatFromEuler(endEuler), duration);
    Transform* p = &t;
    return To<glm::vec3>(
        p, [p] { return p->eulerAngles(); }, [p](glm::vec3 e) { p->SetEulerAngles(e); }, endEuler, duration);
}

TweenHandle Tween::LocalRotate(Transform& t, const glm::vec3& endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::Fast) return LocalRotate(t, QuatFromEuler(endEuler), duration);
    Transform* p = &t;
    return To<glm::vec3>(
        p, [p] { return p->localEulerAngles(); }, [p](glm::vec3 e) { p->SetLocalEulerAngles(e); }, endEuler,
        duration);
}

TweenHandle Tween::LookAt(Transform& t, const glm::vec3& point, float duration, const glm::vec3& up) {
    Transform* p = &t;
    // Shared by both lambdas: start writes the two rotations, apply reads them. Both are fixed
    // when play begins, so later movement of the transform does not change the aim.
    auto span = std::make_shared<std::pair<glm::quat, glm::quat>>();
    return Create(
        p, duration,
        [p, span, point, up] {
            span->first = p->rotation();
            glm::vec3 dir = point - p->position();
            // Nothing to face when the point is where we stand, or straight along `up`.
            bool degenerate =
                glm::length(dir) < 1e-6f || glm::length(glm::cross(glm::normalize(dir), up)) < 1e-6f;
            // In the degenerate case both ends are equal: the rotation holds still, but the tween
            // runs its full time and its callbacks still fire.
            span->second = degenerate ? span->first : glm::quatLookAtLH(glm::normalize(dir), up);
        },
        [p, span](float k) { p->SetRotation(Interpolate(span->first, span->second, k)); });
}

TweenHandle Tween::Scale(Transform& t, const glm::vec3& end, float duration) {
    Transform* p = &t;
    return To<glm::vec3>(
        p, [p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, end, duration);
}

TweenHandle Tween::Scale(Transform& t, float end, float duration) {
    return Scale(t, glm::vec3(end), duration);
}

TweenHandle Tween::ScaleX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To<float>(
        p, [p] { return p->localScale().x; },
        [p](float x) {
            // Reads y and z afresh on each step, so something else may animate them at the same
            // time.
            glm::vec3 s = p->localScale();
            p->SetLocalScale({x, s.y, s.z});
        },
        end, duration);
}

// ---- shakes and punches -----------------------------------------------------------------------------
namespace {
// Offsets from the start value, visited at even steps; the first and last are zero.
struct Wobble {
    glm::vec3 origin{0};
    glm::quat originRotation{1, 0, 0, 0};
    std::vector<glm::vec3> points;
    // Maps progress to a pair of neighbouring points and blends them. With 11 points, k = 0.25
    // gives s = 2.5: halfway between points 2 and 3. No points, or only one, means no offset.
    glm::vec3 Sample(float k) const {
        int n = static_cast<int>(points.size()) - 1;
        if (n < 1 || k <= 0) return glm::vec3(0);
        if (k >= 1) return points.back();
        float s = k * static_cast<float>(n);
        // The cap keeps i + 1 inside the list should rounding bring s up to n.
        int i = std::min(static_cast<int>(s), n - 1);
        float f = 0.5f - 0.5f * std::cos((s - static_cast<float>(i)) * kPi);  // ease in and out of each point
        return points[i] * (1 - f) + points[i + 1] * f;
    }
};

// Number of moves: 10 per second over 0.5 s gives 5. The minimum of 2 leaves at least one point
// between the two zero ends, and keeps PunchPoints from dividing by zero.
int Steps(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
}

// Three normal draws point evenly in all directions. Near-zero vectors are drawn again because
// they cannot be normalized.
glm::vec3 RandomUnit(std::mt19937& rng) {
    std::normal_distribution<float> n(0, 1);
    for (;;) {
        glm::vec3 v(n(rng), n(rng), n(rng));
        if (glm::length(v) > 1e-4f) return glm::normalize(v);
    }
}

// A direction within `degrees` of `base`.
glm::vec3 Stray(const glm::vec3& base, float degrees, std::mt19937& rng) {
    // An axis at right angles to `base`, so turning by the drawn angle strays by exactly that
    // angle. If the random vector is nearly parallel to `base`, a fixed axis that is not takes its
    // place.
    glm::vec3 axis = glm::cross(base, RandomUnit(rng));
    if (glm::length(axis) < 1e-4f)
        axis = glm::cross(base, glm::abs(base.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    std::uniform_real_distribution<float> angle(0, glm::radians(std::clamp(degrees, 0.f, 180.f)));
    return glm::angleAxis(angle(rng), glm::normalize(axis)) * base;
}

std::vector<glm::vec3> ShakePoints(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                   bool snapping, bool fadeOut) {
    auto& rng = TweenSystem::Get().rng;
    int n = Steps(duration, vibrato);
    std::vector<glm::vec3> points(static_cast<std::size_t>(n) + 1, glm::vec3(0));
    glm::vec3 dir = RandomUnit(rng);
    for (int i = 1; i < n; ++i) {
        dir = Stray(-dir, randomness, rng);  // roughly back the way it came, like a real shake
        // Points 0 and n stay zero. For n = 5 the inner ones fade to 0.8, 0.6, 0.4 and 0.2 of the
        // strength.
        float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n) : 1;
        points[i] = dir * strength * fade;
        // Rounds only the points; positions between them are still fractional. A strength below
        // 0.5 rounds away to nothing.
        if (snapping) points[i] = glm::round(points[i]);
    }
    return points;
}

std::vector<glm::vec3> PunchPoints(const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    int n = Steps(duration, vibrato);
    float back = std::clamp(elasticity, 0.f, 1.f);
    std::vector<glm::vec3> points(static_cast<std::size_t>(n) + 1, glm::vec3(0));
    for (int i = 1; i < n; ++i) {
        // Runs from 1 down towards 0. With n = 5 and elasticity 0.5 the factors on `punch` are 1,
        // -0.375, 0.5 and -0.125.
        float swing = 1 - static_cast<float>(i - 1) / static_cast<float>(n - 1);
        points[i] = punch * swing * (i % 2 == 1 ? 1.f : -back);
    }
    return points;
}

enum class Channel { LocalPosition, LocalScale, LocalRotation };

// Shared core of the shakes and punches. Each step writes start value plus offset, so it overrides
// other changes to the same channel, and a plain Kill leaves the current offset in place.
TweenHandle Wobbling(Transform& t, float duration, Channel channel,
                     std::function<std::vector<glm::vec3>()> make) {
    Transform* p = &t;
    auto w = std::make_shared<Wobble>();
    return Tween::Create(
        p, duration,
        [p, w, channel, make] {
            w->origin = channel == Channel::LocalScale ? p->localScale() : p->localPosition();
            w->originRotation = p->localRotation();
            // Made when play begins, so random draws follow the order in which shakes start, not
            // the order they were created. Start runs once per tween, so further loops repeat the
            // same points.
            w->points = make();
        },
        [p, w, channel](float k) {
            glm::vec3 offset = w->Sample(k);
            if (channel == Channel::LocalPosition) p->SetLocalPosition(w->origin + offset);
            if (channel == Channel::LocalScale) p->SetLocalScale(w->origin + offset);
            if (channel == Channel::LocalRotation)
                p->SetLocalRotation(k >= 1 ? w->originRotation : w->originRotation * QuatFromEuler(offset));
        },
        Ease::Linear);
}
}  // namespace

TweenHandle Tween::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    return Wobbling(t, duration, Channel::LocalPosition,
                    [=] { return ShakePoints(duration, strength, vibrato, randomness, snapping, fadeOut); });
}

TweenHandle Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool snapping, bool fadeOut) {
    // The same strength on all three axes; each point still has its own direction.
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

TweenHandle Tween::ShakeRotation(Transform& t, float duration, const glm::vec3& strengthDegrees, int vibrato,
                                 float randomness, bool fadeOut) {
    return Wobbling(t, duration, Channel::LocalRotation, [=] {
        return ShakePoints(duration, strengthDegrees, vibrato, randomness, false, fadeOut);
    });
}

TweenHandle Tween::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return Wobbling(t, duration, Channel::LocalScale, [=] {
        // The axes get different offsets, so the shape distorts rather than growing and shrinking
        // evenly.
        return ShakePoints(duration, glm::vec3(strength), vibrato, randomness, false, fadeOut);
    });
}

TweenHandle Tween::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    return Wobbling(t, duration, Channel::LocalPosition,
                    [=] { return PunchPoints(punch, duration, vibrato, elasticity); });
}

TweenHandle Tween::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                              float elasticity) {
    return Wobbling(t, duration, Channel::LocalScale,
                    [=] { return PunchPoints(punch, duration, vibrato, elasticity); });
}

TweenHandle Tween::PunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration, int vibrato,
                                 float elasticity) {
    return Wobbling(t, duration, Channel::LocalRotation,
                    [=] { return PunchPoints(punchDegrees, duration, vibrato, elasticity); });
}
