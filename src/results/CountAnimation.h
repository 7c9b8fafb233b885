#pragma once
// Counts one result line up to its target with a ticking sound, then hands on to the next counter of
// the chain, or tells the result screen that the counting is done.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;
class Text;

class CountAnimation : public Component {
public:
    Ref<Text> text;
    float TargetValue = 0;
    float CurrentValue = 0;
    bool actNow = false;
    bool endedAnimation = false;
    Ref<AudioSource> countingAudioSource;
    Ref<CountAnimation> NextAnim;

    void StartCounting();
    void Update() override;
    // Counting speed per real second for a target.
    static float SpeedFor(float target);

    static void Describe(TypeBuilder<CountAnimation>& t);

private:
    void Finish();
};
