#pragma once
// A simulated body. Dynamic bodies are moved by the physics step, which writes their pose back to the
// Transform; kinematic bodies follow their Transform (or MovePosition/MoveRotation) and push dynamic
// ones. The fields may be changed at any time, isKinematic included; the change applies before the
// next step or the next call on this component. Setting the Transform of a dynamic body teleports it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Bit flags for Rigidbody::constraints (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
// Continuous modes sweep the body's shapes from one step's pose to the next, so a fast small body
// (a bullet) still touches the triggers and trigger-crossed colliders it passed between two steps.
enum class CollisionDetectionMode : int { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    float mass = 1;
    float drag = 0;            // linear velocity loss per second, like an editor's drag
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleport the body (and its Transform) at once.
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    // Moves to the pose during the next step; a kinematic body gets the velocity of that move.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode = ForceMode::Force);
    // Pushes away from `point`, falling off linearly to nothing at `radius` (0 = no fall-off);
    // `upwardsModifier` lowers the point of the push to lift the body.
    void AddExplosionForce(float force, const glm::vec3& point, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    static void Describe(TypeBuilder<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::uint64_t handle_ = 0;  // record in the physics world, 0 while not simulated
    // Kept while not simulated and handed to the body when it is created.
    glm::vec3 velocity_{0};
    glm::vec3 angularVelocity_{0};
};
