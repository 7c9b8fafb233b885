/*
 * Binds a component to one agent slot in the DetourCrowd that belongs to a surface's mesh.
 * Enabling registers with the agent system and tries a placement; commands then reach the crowd
 * through index_, while the read accessors look the crowd agent up again on each call and fall
 * back to a neutral value without one. hasTarget_ records that a destination was accepted, and the
 * path queries combine it with Detour's own targetState.
 */
#include "platform/nav/NavMeshAgent.h"

#include <limits>

#include "platform/core/Reflect.h"
#include "platform/nav/NavAgentSystem.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"

NF_REGISTER(NavMeshAgent)

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .State("isStopped", &NavMeshAgent::isStopped)
        .Op("SetDestination", &NavMeshAgent::SetDestination)
        .Op("ResetPath", &NavMeshAgent::ResetPath)
        .Op("Warp", &NavMeshAgent::Warp);
}

NavMeshAgent::~NavMeshAgent() {
    if (NavAgentSystem* s = NavAgentSystem::IfAlive()) s->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() {
    NavAgentSystem& s = NavAgentSystem::Get();
    s.AddAgent(this);
    // The result is ignored: without a mesh the agent stays registered but unplaced, and Ready
    // tries again on the next SetDestination.
    s.Place(this);
}

void NavMeshAgent::OnDisable() {
    if (NavAgentSystem* s = NavAgentSystem::IfAlive()) s->RemoveAgent(this);
    // velocity() returns this stored value, so a disabled agent would otherwise go on reporting
    // its last motion.
    velocity_ = glm::vec3(0);
}

namespace {
// Places the agent when it can be, building a mesh still waiting for its Start if need be.
NavMeshData* Ready(NavMeshAgent& a) {
    if (!a.isActiveAndEnabled()) return nullptr;
    NavAgentSystem& s = NavAgentSystem::Get();
    if (!s.CrowdAgent(&a)) {
        s.BuildPending();
        s.Place(&a);
    }
    return s.DataOf(&a);
}

// Half extents: the box searched reaches this far to both sides of the point on each axis.
const glm::vec3 kReach{NavMesh::kHorizontalReach, NavMesh::kVerticalReach, NavMesh::kHorizontalReach};
}  // namespace

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavMeshData* d = Ready(*this);
    if (!d) return false;
    glm::vec3 p;
    dtPolyRef ref = d->Nearest(target, kReach, p);
    if (!ref || !d->crowd().requestMoveTarget(index_, ref, &p.x)) return false;
    // Reached only once the crowd took the request, so a refused point leaves the previous
    // destination in force. The path itself is found by later crowd updates; until then
    // pathPending() is true.
    hasTarget_ = true;
    target_ = target;
    targetOnMesh_ = p;
    arrived_ = false;
    return true;
}

glm::vec3 NavMeshAgent::destination() const { return hasTarget_ ? targetOnMesh_ : nextPosition(); }

void NavMeshAgent::ResetPath() {
    hasTarget_ = false;
    arrived_ = false;
    if (NavMeshData* d = NavAgentSystem::Get().DataOf(this)) d->crowd().resetMoveTarget(index_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!isActiveAndEnabled()) return false;
    NavAgentSystem& s = NavAgentSystem::Get();
    s.BuildPending();
    // The Transform sits baseOffset above the mesh, so the offset comes off for the search and
    // goes back on afterwards. With baseOffset 1, a position at y 3 searches around y 2; a hit at
    // y 1.9 puts the Transform at y 2.9.
    const glm::vec3 wanted = position - glm::vec3(0, baseOffset, 0);
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(wanted, hit, NavMesh::kVerticalReach)) return false;
    // Leaves the crowd only after the sample succeeded, which is what keeps a failed warp from
    // disturbing the agent or its path.
    s.Unplace(this);
    hasTarget_ = false;
    arrived_ = false;
    velocity_ = glm::vec3(0);
    transform().SetPosition(hit.position + glm::vec3(0, baseOffset, 0));
    return s.Place(this);
}

float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* ag = NavAgentSystem::Get().CrowdAgent(this);
    if (!ag || !hasTarget_ || ag->targetState == DT_CROWDAGENT_TARGET_NONE) return 0;
    // Infinity keeps a test such as remainingDistance() <= stoppingDistance from passing before
    // the path is known.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return 0;
    std::vector<glm::vec3> corners;
    glm::vec3 from = ToGlm(ag->npos);
    // Measures to the corridor's own end rather than the requested point, so a partial path counts
    // only the part that can be walked.
    NavAgentSystem::Get().DataOf(this)->Straighten(from, ToGlm(ag->corridor.getTarget()), ag->corridor.getPath(),
                                                   ag->corridor.getPathCount(), corners);
    float d = 0;
    // Sums the legs from corner to corner. From (0,0,0) through (3,0,0) to (3,0,4) gives 3 + 4 =
    // 7; a first corner equal to the start adds 0.
    for (const glm::vec3& c : corners) {
        d += glm::length(c - from);
        from = c;
    }
    return d;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = NavAgentSystem::Get().CrowdAgent(this);
    if (!ag || !hasTarget_) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = NavAgentSystem::Get().CrowdAgent(this);
    return ag && hasTarget_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    const dtCrowdAgent* ag = NavAgentSystem::Get().CrowdAgent(this);
    if (!ag || !hasTarget_ || ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
        ag->targetState == DT_CROWDAGENT_TARGET_NONE)
        return NavMeshPathStatus::PathInvalid;
    // The corridor ends short of the requested point when it cannot be reached.
    const float* end = ag->corridor.getTarget();
    const float dx = end[0] - ag->targetPos[0], dz = end[2] - ag->targetPos[2];
    // Compares squared distance on the ground plane, so the tolerance is 0.01 units and height is
    // ignored. A gap of 0.02 gives 0.0004 and is partial; 0.005 gives 0.000025 and is complete.
    return dx * dx + dz * dz > 1e-4f ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = NavAgentSystem::Get().CrowdAgent(this);
    return ag ? ToGlm(ag->dvel) : glm::vec3(0);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = NavAgentSystem::Get().CrowdAgent(this);
    // A placed agent still gets false while Detour holds it as invalid or has it crossing an
    // off-mesh connection.
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

glm::vec3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = NavAgentSystem::Get().CrowdAgent(this);
    return ag ? ToGlm(ag->npos) : transform().position() - glm::vec3(0, baseOffset, 0);
}
