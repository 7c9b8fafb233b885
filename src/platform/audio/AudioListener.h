#pragma once
// The ears of the scene: spatial sounds are heard from the position and right vector of the active
// listener's transform (the one enabled most recently and still enabled; at the origin when there is
// none). `volume` scales everything heard; `pause` freezes every voice until it is cleared.
#include "platform/core/Scene.h"

class AudioListener : public Component {
public:
    static inline float volume = 1;  // clamped to [0, 1] when mixing
    static inline bool pause = false;

    static AudioListener* active();
    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
