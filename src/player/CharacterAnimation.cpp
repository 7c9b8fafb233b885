/*
 * Forwards named animation calls to an Animator and runs timed changes of its float parameters and
 * layer weights. Calls that use the component's own animator do nothing while that reference is
 * empty. Running tweens are kept in two maps, one keyed by parameter name and one by layer index,
 * so tweens on different keys run side by side while a new one on the same key kills the old. The
 * tweened setters meet in TweenParameter, and the direct float setter goes through StopTween
 * first.
 */
#include "player/CharacterAnimation.h"

#include "platform/anim/Animation.h"

NF_REGISTER(CharacterAnimation)

void CharacterAnimation::Describe(TypeBuilder<CharacterAnimation>& t) {
    t.Field("animator", &CharacterAnimation::animator)
        .Op("PlayAnimation", &CharacterAnimation::PlayStateOp)
        .Op("SetAnimatorState", &CharacterAnimation::SetFloatOp)
        .Op("SetAnimatorStateTweened", &CharacterAnimation::TweenOp)
        .Op("SetAnimatorWeight", &CharacterAnimation::SetAnimatorWeight)
        .Op("SetAnimatorWeightTweened", &CharacterAnimation::SetAnimatorWeightTweened);
}

void CharacterAnimation::Awake() {
    // An animator that is already assigned wins; the lookup only fills an empty reference.
    if (!animator) animator = GetComponent<Animator>();
}

void CharacterAnimation::PlayAnimation(const std::string& animation) {
    if (auto* a = animator.get()) a->Play(animation);
}

// A direct set overrides a tween still running on the same parameter, which would otherwise put its
// own value back on the next frame.
void CharacterAnimation::SetAnimatorState(const std::string& stateName, float value) {
    // Must come before the null check below: the tween is stopped even when the animator has gone.
    StopTween(stateName);
    if (auto* a = animator.get()) a->SetFloat(stateName, value);
}

void CharacterAnimation::SetAnimatorState(float value) {
    SetAnimatorState("state", value);
}

void CharacterAnimation::SetAnimatorState(bool value) {
    // The bool argument selects the SetBool overload over the float one. An int passed to the
    // one-argument form would be ambiguous between float and bool, so callers must pass the exact
    // type.
    SetAnimatorState("dead", value);
}

void CharacterAnimation::SetAnimatorState(const std::string& stateName, bool value) {
    // No tween to stop here, because the tweens of this class write only floats and layer weights.
    if (auto* a = animator.get()) a->SetBool(stateName, value);
}

void CharacterAnimation::SetAnimatorStateTweened(const std::string& stateName, float endValue,
                                                 float duration) {
    Animator* a = animator.get();
    if (!a) return;
    // The current value is read as the start, so a change of mind midway does not jump: if a tween
    // from 0 to 1 has reached 0.4 and a new call asks for 0, the new tween runs from 0.4 to 0.
    TweenParameter(stateName, a->GetFloat(stateName), endValue, duration);
}

void CharacterAnimation::SetAnimatorStateTweened(const std::string& stateName, float startValue,
                                                 float endValue, float duration) {
    if (!animator) return;
    TweenParameter(stateName, startValue, endValue, duration);
}

void CharacterAnimation::StopTween(const std::string& stateName) {
    // The killed handle stays in the map, and the next TweenParameter call for this name
    // overwrites it.
    if (auto it = parameterTweens_.find(stateName); it != parameterTweens_.end()) it->second.Kill();
}

// The tween belongs to this component; the animator is re-checked on every step because it may go
// away first.
void CharacterAnimation::TweenParameter(const std::string& stateName, float from, float to, float duration) {
    // The first use of a name creates a default handle here, so Kill also runs on handles that
    // never held a tween.
    auto& slot = parameterTweens_[stateName];
    slot.Kill();
    Ref<Animator> target = animator;
    // The lambda outlives this call, so it holds its own copies of the reference and the name. A
    // tween therefore stays with the animator it started on, even if the animator field is changed
    // meanwhile.
    slot = Tween::Float(this, from, to, duration, [target, stateName](float v) {
        if (auto* a = target.get()) a->SetFloat(stateName, v);
    });
}

void CharacterAnimation::SetAnimatorWeight(int layerIndex, float weight) {
    if (auto it = weightTweens_.find(layerIndex); it != weightTweens_.end()) it->second.Kill();
    if (auto* a = animator.get()) a->SetLayerWeight(layerIndex, weight);
}

void CharacterAnimation::SetAnimatorWeightTweened(int layerIndex, float startWeight, float endWeight,
                                                  float duration) {
    // Checked before the map is touched, so a call without an animator neither adds an entry nor
    // kills a running tween.
    if (!animator) return;
    auto& slot = weightTweens_[layerIndex];
    slot.Kill();
    Ref<Animator> target = animator;
    slot = Tween::Float(this, startWeight, endWeight, duration, [target, layerIndex](float w) {
        if (auto* a = target.get()) a->SetLayerWeight(layerIndex, w);
    });
}

// These three overloads act on the animator passed in and bypass both tween maps; a null animator
// is ignored.
void CharacterAnimation::PlayAnimationOnAnimator(const std::string& animation, Animator* other) {
    if (other) other->Play(animation);
}

void CharacterAnimation::PlayAnimationOnAnimator(const std::string& stateName, float value, Animator* other) {
    if (other) other->SetFloat(stateName, value);
}

void CharacterAnimation::PlayAnimationOnAnimator(const std::string& stateName, bool value, Animator* other) {
    if (other) other->SetBool(stateName, value);
}

Animator* CharacterAnimation::GetAnimator() const {
    return animator.get();
}
