#pragma once
// A thin named front to a character's animator, also used to set parameters on other animators
// (the player's holder rig and weapons) and to tween parameters and layer weights.
#include <map>
#include <string>

#include "platform/anim/Tween.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class CharacterAnimation : public Component {
public:
    Ref<Animator> animator;

    void PlayAnimation(const std::string& animation);
    void SetAnimatorState(const std::string& stateName, float value);
    void SetAnimatorState(float value);  // "state"
    void SetAnimatorState(bool value);   // "dead"
    void SetAnimatorState(const std::string& stateName, bool value);
    // A new tween or a direct set of the same parameter (or layer weight) replaces a running tween,
    // so the last call wins.
    void SetAnimatorStateTweened(const std::string& stateName, float endValue, float duration);
    void SetAnimatorStateTweened(const std::string& stateName, float startValue, float endValue,
                                 float duration);
    void SetAnimatorWeight(int layerIndex, float weight);
    void SetAnimatorWeightTweened(int layerIndex, float startWeight, float endWeight, float duration);
    void PlayAnimationOnAnimator(const std::string& animation, Animator* otherAnimator);
    void PlayAnimationOnAnimator(const std::string& stateName, float value, Animator* otherAnimator);
    void PlayAnimationOnAnimator(const std::string& stateName, bool value, Animator* otherAnimator);
    Animator* GetAnimator() const;

    static void Describe(TypeBuilder<CharacterAnimation>& t);

protected:
    void Awake() override;

private:
    void StopTween(const std::string& stateName);
    void TweenParameter(const std::string& stateName, float from, float to, float duration);
    // Data bindings reach one operation per name; these carry the overloads that data needs.
    void PlayStateOp(const std::string& animation) { PlayAnimation(animation); }
    void SetFloatOp(const std::string& stateName, float value) { SetAnimatorState(stateName, value); }
    void TweenOp(const std::string& stateName, float endValue, float duration) {
        SetAnimatorStateTweened(stateName, endValue, duration);
    }

    std::map<std::string, TweenHandle> parameterTweens_;
    std::map<int, TweenHandle> weightTweens_;
};
