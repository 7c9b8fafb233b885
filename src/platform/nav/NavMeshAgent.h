#pragma once
// An agent that walks its Transform over the nearest built navigation mesh, steered around the
// other agents of that mesh (one crowd per NavMeshSurface). Agents move once per frame after Update,
// in scaled time. The fields may be changed at any time and apply from the next frame.
// - SetDestination refuses (false) a point with no mesh near it. A point on the mesh that cannot be
//   reached (a walled-off island) is accepted: the path is partial and the agent walks to the
//   reachable point nearest it, where it stops.
// - The agent stops within `stoppingDistance` of the end of its path; with `autoBraking` it slows
//   down so that it stops there instead of overshooting.
// - isStopped halts the agent (it brakes at `acceleration`) and keeps its path; clearing it resumes.
// - Moving the Transform from outside places the agent there, keeping its destination; Warp does the
//   same but clears the path.
#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"

class NavMeshSurface;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;
    float speed = 3.5f;          // metres per second
    float angularSpeed = 120;    // degrees per second, when turning to face the way it walks
    float acceleration = 8;      // metres per second squared
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;        // the Transform sits this far above the mesh
    bool autoBraking = true;
    bool updateRotation = true;
    bool isStopped = false;

    bool SetDestination(const glm::vec3& target);
    // The destination as placed on the mesh; the agent's own position while it has none.
    glm::vec3 destination() const;
    void ResetPath();
    // Puts the agent at the mesh point nearest `position` and clears its path; false when there is
    // no mesh there (the agent is not moved).
    bool Warp(const glm::vec3& position);
    // Along the path to its end; infinity while the path is pending, 0 without a path.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    glm::vec3 velocity() const { return velocity_; }
    glm::vec3 desiredVelocity() const;
    bool isOnNavMesh() const;
    // Where the simulation has the agent (its Transform, less the base offset, after each frame).
    glm::vec3 nextPosition() const;

    static void Describe(TypeBuilder<NavMeshAgent>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavAgentSystem;
    // Set by the system only; the system clears them before a surface or crowd goes away.
    NavMeshSurface* surface_ = nullptr;
    int index_ = -1;
    glm::vec3 written_{0};       // where the system last put the Transform
    bool hasTarget_ = false;
    glm::vec3 target_{0};        // as requested
    glm::vec3 targetOnMesh_{0};  // as placed on the mesh
    glm::vec3 velocity_{0};
    bool arrived_ = false;
};
