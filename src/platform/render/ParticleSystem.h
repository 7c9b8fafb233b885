#pragma once
// Emits camera-facing particles (drawn as instanced billboards). Particles live in world space once
// emitted: they leave from the object's position within a cone of `spreadAngle` degrees around its
// forward axis, fall with `gravityModifier` times the physics gravity, and are tinted
// startColor * lerp(white, endColor, age / lifetime). A system emits `rateOverTime` particles per
// second of game time while playing; a non-looping one stops emitting after `duration` seconds and
// reads as playing until its last particle dies. Emit(n) adds a burst at any time. Simulation is
// deterministic (own generator seeded from `randomSeed`), headless and windowed alike.
#include <cstdint>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Registered.h"

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Component, public Registered<ParticleSystem> {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 1};
    float gravityModifier = 0;
    float rateOverTime = 10;
    float spreadAngle = 25;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 1;
    Material material;  // texture and blending of the billboards (transparent by default)

    void Play();
    void Stop();   // stops emitting at once; living particles finish their lives
    void Clear();  // removes every particle
    void Emit(int count);
    bool isPlaying() const { return playing_ || (draining_ && !particles_.empty()); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec4 ColorOf(const Particle& p) const;
    // Advances the simulation (Update calls it with the frame's game time).
    void Simulate(float dt);

    static void Describe(TypeBuilder<ParticleSystem>& t);

protected:
    void Awake() override;
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(); }
    void Update() override;

private:
    float Random01();
    void Spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool draining_ = false;  // ran out of duration, particles still alive
    float time_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 1;
};
