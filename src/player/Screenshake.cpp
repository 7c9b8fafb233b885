/*
 * Each frame moves the object to its start position plus a random offset of length ShakeAmount, a
 * static value shared by all instances.
 */
#include "player/Screenshake.h"

#include <glm/glm.hpp>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/RandomStream.h"

NF_REGISTER(Screenshake)

namespace {
void StopShaking() { Screenshake::ShakeAmount = 0; }
}  // namespace
NF_ON_ENGINE_RESET(StopShaking)

namespace {
glm::vec3 RandomUnitDirection() {
    static RandomStream stream{12345u};
    std::mt19937& rng = stream;
    std::normal_distribution<float> n(0.f, 1.f);
    for (;;) {
        // Three normal draws favour no direction; near-zero vectors are redrawn before dividing.
        glm::vec3 v{n(rng), n(rng), n(rng)};
        float len = glm::length(v);
        if (len > 1e-4f) return v / len;
    }
}
}  // namespace

void Screenshake::Start() { StartingPosition = transform().position(); }

void Screenshake::Update() {
    // Keeps 98% per call: 1, 0.98, 0.9604.
    ShakeAmount = glm::mix(ShakeAmount, 0.f, 0.02f);
    transform().SetPosition(StartingPosition + RandomUnitDirection() * ShakeAmount);
}
