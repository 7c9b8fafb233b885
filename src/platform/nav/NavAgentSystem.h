#pragma once
// Keeps the enabled surfaces and agents, places agents in the crowd of the mesh they stand on, and
// moves them once per frame after Update. Components register from OnEnable and drop out from
// OnDisable or their destructor; a surface going away first takes its agents off its crowd, so no
// agent ever holds a crowd slot of a mesh that is gone.
#include <vector>

#include "platform/core/Engine.h"

class NavMeshAgent;
class NavMeshSurface;
class NavMeshData;
struct dtCrowdAgent;

class NavAgentSystem final : public EngineSystem {
public:
    static NavAgentSystem& Get();
    static NavAgentSystem* IfAlive();
    NavAgentSystem();
    ~NavAgentSystem() override;

    void AfterUpdate() override;
    int order() const override { return -10; }
    // One step of every crowd; the frame loop calls it with the scaled frame time.
    void Tick(float dt);

    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);
    // Around a rebuild: agents leave the old crowd before it goes and join the new one after.
    void DetachAgents(NavMeshSurface* s);
    void AttachAgents(NavMeshSurface* s);
    const std::vector<NavMeshSurface*>& surfaces() const { return surfaces_; }
    // Builds surfaces that are waiting for their Start, for agents that need a mesh first.
    void BuildPending();

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    // Puts an agent into the crowd of the nearest mesh under it; false when there is none.
    bool Place(NavMeshAgent* a);
    void Unplace(NavMeshAgent* a);
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent* a) const;
    NavMeshData* DataOf(const NavMeshAgent* a) const;
    std::size_t PlacedAgentCount() const;

    static constexpr int kInitialCrowd = 64;

private:
    void Request(NavMeshAgent* a);
    void Grow(NavMeshSurface* s);
    void Prepare(NavMeshAgent* a);
    void Apply(NavMeshAgent* a, float dt);
    float SpeedCap(NavMeshAgent* a, const dtCrowdAgent& ag);
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
};
