#pragma once
// Emits camera-facing particles (drawn as instanced billboards). Particles live in world space once
// emitted: they leave from the object's position within a cone of `spreadAngle` degrees around its
// forward axis, fall with `gravityModifier` times the physics gravity, and are tinted
// startColor * lerp(white, endColor, age / lifetime). A system emits `rateOverTime` particles per
// second of game time while playing; a non-looping one stops emitting after `duration` seconds and
// reads as playing until its last particle dies. Emit(n) adds a burst at any time. Simulation is
// deterministic (own generator seeded from `randomSeed`), headless and windowed alike.
// Shape and look over a life: particles start within `shapeRadius` of the object, their size and
// speed vary by up to `sizeJitter` / `speedJitter` (fractions), `drag` slows them (per second), the
// size grows to `sizeOverLifetime` times its start by the end, and with `randomRotation` each turns
// by a random start angle and spins at up to `rotationSpeed` degrees a second. `additive` billboards
// add their light (fire, flashes, sparks) instead of covering what is behind them.
// All systems together keep at most liveLimit() particles alive: past it, new ones are not emitted,
// so a crowd of effects costs a bounded amount however many go off at once.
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
    float startSize = 1;
    float rotation = 0;  // radians
    float spin = 0;      // radians a second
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
    float shapeRadius = 0;
    float sizeJitter = 0;
    float speedJitter = 0;
    float drag = 0;
    float sizeOverLifetime = 1;
    bool randomRotation = false;
    float rotationSpeed = 0;
    bool additive = false;
    Material material;  // texture and tint of the billboards; emission brightens them

    static constexpr int kDefaultLiveLimit = 4000;
    static int liveLimit() { return liveLimit_; }
    static void SetLiveLimit(int limit) { liveLimit_ = limit < 0 ? 0 : limit; }
    // Particles alive in every system.
    static int liveCount() { return liveCount_; }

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

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override { Clear(); }
    static void Describe(TypeBuilder<ParticleSystem>& t);

protected:
    void Awake() override;
    void OnEnable() override { Join(this); }
    // A hidden system's particles are not drawn; they give their share of the limit back.
    void OnDisable() override {
        Leave();
        Clear();
    }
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
    static inline int liveLimit_ = kDefaultLiveLimit;
    static inline int liveCount_ = 0;
};
