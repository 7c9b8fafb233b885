#pragma once
// 3D physics over Bullet. Components: Rigidbody (Rigidbody.h) and the colliders (Collider.h). One world
// serves every loaded scene and steps once per fixed step (Time::kFixedStep), right after FixedUpdate;
// it registers itself as an EngineSystem the first time a body or collider is enabled.
// - Dynamic bodies write their pose back to the Transform; kinematic bodies and static colliders follow
//   theirs. Queries first re-sync anything whose Transform moved, so they see this frame's poses.
// - Triggers and collisions call OnTriggerEnter/Stay/Exit and OnCollisionEnter/Stay/Exit, from real
//   shape contact, on every component (disabled ones included) of both colliders' objects and of their
//   Rigidbodies' objects when those are others. One side needs a Rigidbody; collisions need a
//   non-kinematic one. A collider that is disabled, deactivated or destroyed leaves its contacts
//   without an Exit, and one switched off by a call hears nothing more in that step. Calls reach only
//   components that override them, and trigger pairs that no component on either side listens to
//   are not worked out at all: a listener added while its trigger already overlaps something hears an
//   Enter at the next step, then Stays.
// - Layers: a query hits a collider when the collider's object layer is in the mask; the layer-pair
//   matrix and IgnoreCollision decide which colliders touch at all (triggers included). Project
//   settings ("physics" in project.json: {"ignore": [["Player", "Ally"], ...], "gravity": [0, -9.81, 0]})
//   are read by LoadProjectSettings, after Layers::LoadProjectSettings.
// Raw pointers in hits and collisions are valid for the call that received them only.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body's transform when there is a body, else the collider's
    SceneObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // points from the other collider toward this one
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What the receiver collided with: the other collider, its body and object.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;  // the other body's object, else the other collider's
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;  // empty on exit
    glm::vec3 relativeVelocity{0};       // other's velocity minus the receiver's, before the step
    glm::vec3 impulse{0};                // total impulse the solver applied, toward the receiver
};

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr std::uint32_t DefaultRaycastLayers = AllLayers & ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // World gravity; a change applies from the next step.
    static inline glm::vec3 gravity{0, -9.81f, 0};
    // Whether queries hit triggers under QueryTriggerInteraction::UseGlobal.
    static inline bool queriesHitTriggers = true;

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray once, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         std::uint32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere; `distance` is how far its centre travelled to the first contact.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layer-pair matrix (layers 0-31); every pair collides until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // One collider pair; kept while both colliders exist.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Reads "physics" from project.json: the matrix starts from "all collide" again. A missing
    // section is fine; a broken one returns false with `error` naming the file and the entry.
    static bool LoadProjectSettings(std::string& error);
    // Pushes every Transform change and collider field edit to the world now (queries already push
    // the moves; field edits otherwise wait for the next step).
    static void SyncTransforms();
    // Collision objects in the world, for checks that nothing outlives its component.
    static std::size_t ObjectCount();
};
