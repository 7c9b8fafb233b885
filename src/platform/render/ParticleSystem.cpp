/*
 * Runs particles from emission to death on the CPU. Update passes game time to Simulate, which
 * moves and ages the living, removes the expired, then turns elapsed time into whole particles
 * through Emit and Spawn. Spawn, Simulate and Clear together keep liveCount_, shared by every
 * system, equal to the particles held, so code that adds or removes particles must adjust it too.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

NF_REGISTER(ParticleSystem)

namespace {
constexpr glm::vec3 kGravity{0, -9.81f, 0};
void ResetLimit() { ParticleSystem::SetLiveLimit(ParticleSystem::kDefaultLiveLimit); }
}  // namespace
NF_ON_ENGINE_RESET(ResetLimit)

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Within(0, 100000)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("sizeJitter", &ParticleSystem::sizeJitter)
        .Within(0, 1)
        .Field("speedJitter", &ParticleSystem::speedJitter)
        .Within(0, 1)
        .Field("drag", &ParticleSystem::drag)
        .Within(0, 100)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Within(0, 100)
        .Field("randomRotation", &ParticleSystem::randomRotation)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Field("additive", &ParticleSystem::additive)
        .Field("material", &ParticleSystem::material)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Clear", &ParticleSystem::Clear)
        .Op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
    material.transparent = true;
    material.unlit = true;
    // Xorshift never leaves zero, so a zero seed is replaced by 1.
    rng_ = randomSeed ? randomSeed : 1;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Playing again while already emitting changes nothing; after Stop or a finished run the clock
    // restarts, and particles still alive stay.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    draining_ = false;
}

void ParticleSystem::Stop() {
    playing_ = false;
    draining_ = false;
}

void ParticleSystem::Clear() {
    // The count must be taken before the vector is emptied. A repeated call, such as OnDisable
    // followed by the destructor, subtracts zero.
    liveCount_ -= static_cast<int>(particles_.size());
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Random01() {
    // xorshift32: cheap and the same on every machine
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result can reach 0 but never 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Disc and rotation draws happen only when those options are on, so adding, removing or reordering
// a draw changes what a given seed produces.
void ParticleSystem::Spawn() {
    // At either limit the particle is dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles) || liveCount_ >= liveLimit_) return;
    Transform& t = transform();
    // A direction inside the cone: uniform over the cap's solid angle.
    float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.f, 180.f)));
    // A spread of 0 gives z = 1, straight ahead; 60 degrees gives z between 0.5 and 1; 180 covers
    // the whole sphere.
    float z = 1 - Random01() * (1 - cosMax);
    float a = Random01() * glm::two_pi<float>();
    float r = std::sqrt(std::max(0.f, 1 - z * z));
    glm::vec3 local(r * std::cos(a), r * std::sin(a), z);
    Particle p;
    p.position = t.position();
    if (shapeRadius > 0) {
        // Uniform over a disc across the forward axis: a patch of ground for a fire, a burst's core.
        float ra = Random01() * glm::two_pi<float>(), rr = shapeRadius * std::sqrt(Random01());
        p.position += t.rotation() * glm::vec3(rr * std::cos(ra), rr * std::sin(ra), 0);
    }
    float speed = startSpeed * (1 + speedJitter * (Random01() * 2 - 1));
    p.velocity = t.rotation() * local * speed;
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, startLifetime);
    p.startSize = p.size = startSize * (1 + sizeJitter * (Random01() * 2 - 1));
    if (randomRotation) {
        p.rotation = Random01() * glm::two_pi<float>();
        p.spin = glm::radians(rotationSpeed) * (Random01() * 2 - 1);
    }
    particles_.push_back(p);
    ++liveCount_;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    float k = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return startColor * glm::mix(glm::vec4(1), endColor, k);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    glm::vec3 g = kGravity * gravityModifier;
    // Exponential decay makes two half steps slow a particle by the same factor as one full step.
    float keep = drag > 0 ? std::exp(-drag * dt) : 1.f;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.size = p.startSize * glm::mix(1.f, sizeOverLifetime, std::clamp(p.age / p.lifetime, 0.f, 1.f));
    }
    // Removal comes before emission, so expired particles free room under both limits for this
    // step's new ones, which start at age 0.
    liveCount_ -= static_cast<int>(std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; }));
    if (!playing_) return;
    float span = dt;
    if (!looping) {
        // The last step emits only for the time left: at time 4.75 of 5, a dt of 0.5 counts as
        // 0.25.
        span = std::min(dt, std::max(0.f, duration - time_));
        if (time_ + dt >= duration) {
            playing_ = false;
            draining_ = true;
        }
    }
    time_ += dt;
    emitDebt_ += std::max(0.f, rateOverTime) * span;
    // Fractions carry over: rate 10 at dt 0.25 owes 2.5, emits 2 and keeps 0.5, so the next step
    // emits 3. The small bias lets a sum that rounding left just under a whole number emit now;
    // the debt can then dip below zero and is reset.
    int n = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
    emitDebt_ -= static_cast<float>(n);
    if (emitDebt_ < 0) emitDebt_ = 0;
    Emit(n);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }
