#pragma once
// Tweens: a value driven from where it is now to an end value over a duration, with an ease.
//   Tween::Move(transform(), {0, 0, 5}, 1.f).SetEase(Ease::OutBack).SetDelay(0.5f).OnComplete([this] { ...
//   }); Tween::To<float>(this, [this] { return fov; }, [this](float v) { fov = v; }, 40.f, 0.55f);
//   Tween::Float(this, 0.f, 1.f, 2.f, [this](float v) { alpha = v; });
// Tweens advance once per frame after Update (and routines), in scaled time unless SetUpdate(true).
// The start value is read when the tween starts playing (after its delay). The last step lands on the
// end value exactly. The default ease is OutQuad; shakes and punches default to Linear.
// A tween with a target dies with it, silently: no setter or callback runs once the target is gone.
// Give every tween that touches a scene object that object (or the component) as its target: a tween
// without one outlives scenes. Kill/IsTweening match the target itself, not its object's other parts.
// Callbacks may start or kill tweens (this one included); tweens started inside the tween pass
// first advance on the next frame.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <type_traits>

class Object;
class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};
// 0 maps to 0 and 1 to 1 exactly; Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };
enum class RotateMode { Fast, FastBeyond360 };  // shortest way, or the Euler numbers as given

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    // Each setter does nothing on a tween that is no longer active.
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Plays `loops` times in all (-1: forever); Yoyo plays every second loop backwards.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real (unscaled) time, so pause and slow motion do not stretch it.
    TweenHandle& SetUpdate(bool realTime);
    TweenHandle& SetTarget(Object* target);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnStepComplete(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    // complete: jump to the final value and run OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;
    float Elapsed() const;  // seconds played, delay excluded
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

class Tween {
public:
    // Generic tween of float, glm::vec2/3/4 or glm::quat (slerped).
    template <class V>
    static TweenHandle To(Object* target, std::type_identity_t<std::function<V()>> getter,
                          std::type_identity_t<std::function<void(V)>> setter, const V& end, float duration);
    // Calls `onValue` with a float running from `from` to `to`.
    static TweenHandle Float(Object* target, float from, float to, float duration,
                             std::function<void(float)> onValue);
    // A call after `delay` seconds, as a tween (killed with its target, SetUpdate for real time).
    static TweenHandle DelayedCall(Object* target, float delay, std::function<void()> fn);

    static TweenHandle Move(Transform& t, const glm::vec3& end, float duration);
    static TweenHandle LocalMove(Transform& t, const glm::vec3& end, float duration);
    static TweenHandle Rotate(Transform& t, const glm::quat& end, float duration);
    static TweenHandle Rotate(Transform& t, const glm::vec3& endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& t, const glm::quat& end, float duration);
    static TweenHandle LocalRotate(Transform& t, const glm::vec3& endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle LookAt(Transform& t, const glm::vec3& point, float duration,
                              const glm::vec3& up = {0, 1, 0});
    static TweenHandle Scale(Transform& t, const glm::vec3& end, float duration);
    static TweenHandle Scale(Transform& t, float end, float duration);
    static TweenHandle ScaleX(Transform& t, float end, float duration);

    // Shakes wander around the local start value and come back to it. vibrato: moves per second;
    // randomness: degrees (0..180) each move may stray from straight back; fadeOut: moves shrink.
    static TweenHandle ShakePosition(Transform& t, float duration, const glm::vec3& strength,
                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                     bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                     float randomness = 90, bool snapping = false, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration,
                                     const glm::vec3& strengthDegrees = {90, 90, 90}, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    // Punches swing out by `punch`, then back and forth with shrinking swings to the start value;
    // elasticity (0..1) scales the back swings.
    static TweenHandle PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                                     float elasticity = 1);
    static TweenHandle PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    static TweenHandle PunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration,
                                     int vibrato = 10, float elasticity = 1);

    // Kills the active tweens whose target is `target`; returns how many.
    static int Kill(Object* target, bool complete = false);
    static int Complete(Object* target) { return Kill(target, true); }
    static bool IsTweening(Object* target);
    static void KillAll(bool complete = false);
    static int ActiveCount();
    // Shakes draw from one generator; seeding it makes runs repeatable.
    static void SetRandomSeed(std::uint32_t seed);

    // The core every helper builds on: `start` runs when playing begins, `apply` gets the eased
    // progress (0 at the start, 1 at the end).
    static TweenHandle Create(Object* target, float duration, std::function<void()> start,
                              std::function<void(float)> apply, Ease defaultEase = Ease::OutQuad);

    template <class V>
    static V Interpolate(const V& a, const V& b, float t) {
        if constexpr (std::is_same_v<V, glm::quat>) {
            if (t == 0) return a;
            if (t == 1) return b;
            return glm::slerp(a, b, t);
        } else {
            return a * (1 - t) + b * t;  // exact at both ends
        }
    }
};

template <class V>
TweenHandle Tween::To(Object* target, std::type_identity_t<std::function<V()>> getter,
                      std::type_identity_t<std::function<void(V)>> setter, const V& end, float duration) {
    static_assert(std::is_same_v<V, float> || std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                      std::is_same_v<V, glm::vec4> || std::is_same_v<V, glm::quat>,
                  "tweens drive float, glm::vec2/3/4 or glm::quat");
    struct Span {
        V from{};
        V to{};
    };
    auto span = std::make_shared<Span>();
    span->to = end;
    return Create(
        target, duration, [span, getter] { span->from = getter(); },
        [span, setter](float t) { setter(Interpolate(span->from, span->to, t)); });
}
