#pragma once
// The place's acoustics: while enabled, the mixer's reverb takes these settings (the one enabled most
// recently wins); disabling it, or unloading its scene, leaves the mix dry again. A source's
// `reverbZoneMix` says how much of it reaches the room.
#include "platform/audio/Reverb.h"
#include "platform/core/Scene.h"

class AudioReverb : public Component {
public:
    float decayTime = 1.2f;
    float damping = 0.3f;
    float wetLevel = 0.3f;
    float preDelay = 0.02f;

    ReverbSettings Settings() const;
    // Pushes changed fields to the mixer while this is the active room.
    void Apply();
    static AudioReverb* active();

    ~AudioReverb() override;
    static void Describe(TypeBuilder<AudioReverb>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
