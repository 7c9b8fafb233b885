#pragma once
// A simple position shake: every Screenshake jitters its object around where it started by the shared
// ShakeAmount, which fades back toward 0 each frame. Raise ShakeAmount to shake.
#include <glm/vec3.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Screenshake : public Component {
public:
    static inline float ShakeAmount = 0;
    glm::vec3 StartingPosition{0};

protected:
    void Start() override;
    void Update() override;
};
