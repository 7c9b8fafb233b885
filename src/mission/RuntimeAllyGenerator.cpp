/*
 * Creates allies from templates on request, points each at its waypoint and announces it, then
 * removes its own object, so it serves a single Spawn.
 */
#include "mission/RuntimeAllyGenerator.h"

#include "npc/IAllySetting.h"

NF_REGISTER(Ally)
NF_REGISTER(RuntimeAllyGenerator)

void Ally::Describe(TypeBuilder<Ally>& t) {
    t.Field("allyTemplate", &Ally::allyTemplate).Field("spawnPosition", &Ally::spawnPosition).Field("wayPoint", &Ally::wayPoint);
}

void RuntimeAllyGenerator::Describe(TypeBuilder<RuntimeAllyGenerator>& t) {
    t.Field("allies", &RuntimeAllyGenerator::allies)
        .Field("saveAllyEvent", &RuntimeAllyGenerator::saveAllyEvent)
        .Field("generateEvent", &RuntimeAllyGenerator::generateEvent)
        .Op("Spawn", &RuntimeAllyGenerator::Spawn);
}

// Always the two allies of a squad: entries past the second are not read, and a missing one is skipped.
void RuntimeAllyGenerator::Spawn() {
    for (int i = 0; i < 2 && i < static_cast<int>(allies.size()); ++i) {
        const Ally& a = allies[static_cast<std::size_t>(i)];
        Transform* at = a.spawnPosition.get();
        // Without a spawn point the ally appears at the origin, unrotated.
        SceneObject* ally = Instantiate(a.allyTemplate, at ? at->position() : glm::vec3(0),
                                        at ? at->rotation() : glm::quat(1, 0, 0, 0));
        if (!ally) continue;
        for (const auto& c : ally->components())
            if (auto* setting = dynamic_cast<IAllySetting*>(c.get())) setting->AssignWaypoint(a.wayPoint.get());
        // The number is the slot in allies, not a running count: when the first ally is missing,
        // the second still reports 1. Waypoints are assigned beforehand, so listeners get an ally
        // that already has its own.
        saveAllyEvent.Invoke(i, ally, a.wayPoint.get());
    }
    // Raised once per Spawn, even when no ally was created.
    generateEvent.Invoke();
    Destroy(&gameObject());
}
