/*
 * Moves navigation agents through Detour crowds, one crowd per surface that has mesh data. Each
 * Tick prepares every agent, steps the crowds, then copies the results back to the Transforms. An
 * agent's link to its crowd is the pair surface_ and index_, which Place sets and Unplace and Grow
 * clear; its destination is kept apart from that link, so it can be requested again after the
 * agent changes crowd. The position last written to the Transform is remembered to tell outside
 * moves from the system's own.
 */
#include "platform/nav/NavAgentSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"

namespace {
// Set and cleared by the constructor and destructor, so IfAlive can answer without creating the
// system, unlike Get.
NavAgentSystem* g_system = nullptr;
constexpr float kArrive = 0.02f;     // closer than this to the end counts as there
constexpr float kMoved = 1e-3f;      // a Transform moved further than this from outside is a teleport
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// No corners can be measured yet in these states, so SpeedCap must not read an empty corner list
// as arrival.
bool Pending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Distance left through the crowd's look-ahead corners; infinity while they do not reach the end.
float CornerDistance(const dtCrowdAgent& ag) {
    if (ag.ncorners == 0) return 0;  // the corridor drops corners the agent already stands on
    // Infinity keeps the agent from counting as arrived and leaves braking without effect while
    // more path lies beyond the look-ahead.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
    float d = 0;
    glm::vec3 at = ToGlm(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i) {
        glm::vec3 c = ToGlm(&ag.cornerVerts[3 * i]);
        d += glm::length(c - at);
        at = c;
    }
    return d;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float maxSpeed) {
    dtCrowdAgentParams p{};
    // The floors keep a zero or negative size out of the crowd. The ranges below scale with the
    // radius: 0.5 gives a query range of 6 and an optimization range of 15.
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.f, a.acceleration);
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = kSteering;
    p.obstacleAvoidanceType = 0;
    return p;
}

// Degrees about the vertical axis: +z is 0 and +x is 90.
float YawOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
}  // namespace

NavAgentSystem& NavAgentSystem::Get() {
    static NavAgentSystem* instance = [] {
        static NavAgentSystem s;
        // Sits in the initializer of a static, so the system is registered once, on first use.
        Engine::AddSystem(&s);
        return &s;
    }();
    return *instance;
}

NavAgentSystem* NavAgentSystem::IfAlive() { return g_system; }
NavAgentSystem::NavAgentSystem() { g_system = this; }
// At exit: components may outlive us; they find the system gone and leave the crowds alone.
NavAgentSystem::~NavAgentSystem() { g_system = nullptr; }

// ---- registration -----------------------------------------------------------------------------------
void NavAgentSystem::AddSurface(NavMeshSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
}

void NavAgentSystem::RemoveSurface(NavMeshSurface* s) {
    // The agents stay in agents_ without a surface, so a later Prepare can place them on another
    // one.
    DetachAgents(s);
    std::erase(surfaces_, s);
}

void NavAgentSystem::DetachAgents(NavMeshSurface* s) {
    for (NavMeshAgent* a : agents_)
        if (a->surface_ == s) Unplace(a);
}

void NavAgentSystem::AttachAgents(NavMeshSurface* s) {
    // Agents without a mesh may stand on the new one; the rest stay where they are.
    if (!s->data_) return;
    // Place weighs all surfaces, so an agent may end up on a nearer one than `s`.
    for (NavMeshAgent* a : agents_)
        if (!a->surface_ && a->isActiveAndEnabled()) Place(a);
}

void NavAgentSystem::BuildPending() {
    // A copy, so the loop stays valid if a build changes the surface list.
    auto pending = surfaces_;
    for (NavMeshSurface* s : pending)
        if (s->buildOnStart && !s->attempted_ && s->isActiveAndEnabled()) s->BuildNavMesh();
}

void NavAgentSystem::AddAgent(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavAgentSystem::RemoveAgent(NavMeshAgent* a) {
    // Comes first so the crowd slot is freed while the agent still knows its surface and index.
    Unplace(a);
    std::erase(agents_, a);
}

// ---- placing ------------------------------------------------------------------------------------------
bool NavAgentSystem::Place(NavMeshAgent* a) {
    if (a->surface_) return true;
    // The mesh point lies baseOffset below the Transform: at height 1 with an offset of 0.25 the
    // search is around 0.75. Apply adds the offset back.
    const glm::vec3 pos = a->transform().position() - glm::vec3(0, a->baseOffset, 0);
    NavMeshSurface* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    for (NavMeshSurface* s : surfaces_) {
        if (!s->data_) continue;
        glm::vec3 p;
        // Uses the crowd's own search box, the one addAgent also searches with, so a surface
        // chosen here is one the agent can join.
        if (!s->data_->Nearest(pos, ToGlm(s->data_->crowd().getQueryHalfExtents()), p)) continue;
        float d = glm::length(p - pos);
        if (d < bestDist) bestDist = d, best = s;
    }
    if (!best) return false;
    dtCrowdAgentParams params = ParamsOf(*a, 0);
    int idx = best->data_->crowd().addAgent(&pos.x, &params);
    // A negative index means the crowd is full. Grow doubles it and seats the others again, then
    // this agent tries once more.
    if (idx < 0) {
        Grow(best);
        if (!best->data_) return false;
        idx = best->data_->crowd().addAgent(&pos.x, &params);
    }
    if (idx < 0) return false;
    const dtCrowdAgent* ag = best->data_->crowd().getAgent(idx);
    // The crowd gives out a slot even when it finds no polygon, and marks the agent invalid. The
    // slot has to be given back.
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        best->data_->crowd().removeAgent(idx);
        return false;
    }
    a->surface_ = best;
    a->index_ = idx;
    a->written_ = a->transform().position();
    // Request reads surface_ and index_, so both are set before this.
    if (a->hasTarget_) Request(a);
    return true;
}

void NavAgentSystem::Unplace(NavMeshAgent* a) {
    if (a->surface_ && a->surface_->data_ && a->index_ >= 0) a->surface_->data_->crowd().removeAgent(a->index_);
    // hasTarget_ is left alone, so the next Place asks for the same destination.
    a->surface_ = nullptr;
    a->index_ = -1;
}

// The destination again on the agent's current mesh (after a rebuild, a move or a crowd change).
void NavAgentSystem::Request(NavMeshAgent* a) {
    NavMeshData& d = *a->surface_->data_;
    glm::vec3 p;
    dtPolyRef ref = d.Nearest(a->target_, {NavMesh::kHorizontalReach, NavMesh::kVerticalReach, NavMesh::kHorizontalReach}, p);
    // A destination with no mesh within reach, or one the crowd refuses, is dropped and not
    // retried.
    if (!ref || !d.crowd().requestMoveTarget(a->index_, ref, &p.x)) {
        a->hasTarget_ = false;
        return;
    }
    a->targetOnMesh_ = p;
}

// A full crowd is replaced by one twice its size; its agents join again where they stand.
void NavAgentSystem::Grow(NavMeshSurface* s) {
    const int capacity = s->data_->crowdCapacity() * 2;
    std::vector<NavMeshAgent*> moved;
    for (NavMeshAgent* a : agents_)
        if (a->surface_ == s) {
            moved.push_back(a);
            // Cleared without removeAgent, since ResetCrowd replaces the whole crowd. Place would
            // return at once if surface_ were still set.
            a->surface_ = nullptr;
            a->index_ = -1;
        }
    s->data_->ResetCrowd(capacity);
    for (NavMeshAgent* a : moved) Place(a);
}

const dtCrowdAgent* NavAgentSystem::CrowdAgent(const NavMeshAgent* a) const {
    if (!a->surface_ || !a->surface_->data_ || a->index_ < 0) return nullptr;
    return a->surface_->data_->crowd().getAgent(a->index_);
}

NavMeshData* NavAgentSystem::DataOf(const NavMeshAgent* a) const {
    return a->surface_ ? a->surface_->data_.get() : nullptr;
}

std::size_t NavAgentSystem::PlacedAgentCount() const {
    std::size_t n = 0;
    for (NavMeshAgent* a : agents_) n += a->index_ >= 0;
    return n;
}

// ---- stepping -----------------------------------------------------------------------------------------
void NavAgentSystem::AfterUpdate() { Tick(Time::deltaTime()); }

void NavAgentSystem::Tick(float dt) {
    bool unplaced = false;
    for (NavMeshAgent* a : agents_) unplaced |= !a->surface_;
    // Only when some agent lacks a mesh; otherwise surfaces keep waiting for their own Start.
    if (unplaced) BuildPending();
    for (std::size_t i = 0; i < agents_.size(); ++i) Prepare(agents_[i]);
    // With time stopped agents are still placed and outside moves followed, but nothing is
    // stepped.
    if (dt <= 0) return;
    for (NavMeshSurface* s : surfaces_)
        if (s->data_) s->data_->crowd().update(dt, nullptr);
    for (std::size_t i = 0; i < agents_.size(); ++i) Apply(agents_[i], dt);
}

// Before the crowd steps: place new agents, follow outside moves, hand over the current settings.
void NavAgentSystem::Prepare(NavMeshAgent* a) {
    if (!a->isActiveAndEnabled()) return;
    if (!a->surface_ && !Place(a)) return;
    // A shift of 0.5 puts the agent into a crowd afresh; one of 0.0005 is ignored and overwritten
    // by the next Apply.
    if (glm::length(a->transform().position() - a->written_) > kMoved) {
        Unplace(a);
        if (!Place(a)) return;
    }
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) return;
    // Refreshed each tick, so changed settings count from the next crowd step.
    dtCrowdAgentParams p = ParamsOf(*a, SpeedCap(a, *ag));
    a->surface_->data_->crowd().updateAgentParameters(a->index_, &p);
}

float NavAgentSystem::SpeedCap(NavMeshAgent* a, const dtCrowdAgent& ag) {
    if (!a->hasTarget_ || a->isStopped) return 0;
    if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_FAILED) return 0;
    const float speed = std::max(0.f, a->speed);
    if (Pending(ag)) return speed;
    // With 1.5 left, a stopping distance of 0.5 and an acceleration of 8, `left` is 1 and braking
    // caps the speed at sqrt(2 * 8 * 1) = 4.
    const float left = CornerDistance(ag) - a->stoppingDistance;
    a->arrived_ = left <= kArrive;
    // Also keeps a negative `left`, inside the stopping distance, away from the square root.
    if (a->arrived_) return 0;
    // Brake so that the speed reaches nothing exactly at the stopping point.
    if (a->autoBraking) return std::min(speed, std::sqrt(2 * std::max(0.f, a->acceleration) * left));
    return speed;
}

// After the crowd steps: the Transform follows the agent.
void NavAgentSystem::Apply(NavMeshAgent* a, float dt) {
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || !a->isActiveAndEnabled()) return;
    a->velocity_ = ToGlm(ag->vel);
    Transform& t = a->transform();
    glm::vec3 pos = ToGlm(ag->npos) + glm::vec3(0, a->baseOffset, 0);
    t.SetPosition(pos);
    // Read back from the Transform rather than taken from `pos`, so rounding there is not mistaken
    // for an outside move.
    a->written_ = t.position();
    glm::vec3 flat(a->velocity_.x, 0, a->velocity_.z);
    if (!a->updateRotation || glm::length(flat) < 0.05f) return;
    float turn = YawOf(flat) - YawOf(t.forward());
    // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes 20.
    turn = std::remainder(turn, 360.f);
    // At 120 degrees per second and a dt of 0.02 the turn is at most 2.4 degrees.
    const float most = std::max(0.f, a->angularSpeed) * dt;
    t.Rotate({0, std::clamp(turn, -most, most), 0}, true);
}
