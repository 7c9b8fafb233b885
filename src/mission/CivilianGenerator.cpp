/*
 * Makes one character for each listed entry when the player, on foot or in a vehicle, first
 * enters, and keeps the copies in a list. OnFlee later sends them on and empties that list, so
 * Spawn has to come first.
 */
#include "mission/CivilianGenerator.h"

#include "mission/EnemyGenerator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

NF_REGISTER(Civlian)
NF_REGISTER(CivilianGenerator)

void Civlian::Describe(TypeBuilder<Civlian>& t) {
    t.Field("civlianTemplate", &Civlian::civlianTemplate)
        .Field("spawnPosition", &Civlian::spawnPosition)
        .Field("wayPoint", &Civlian::wayPoint)
        .Field("healthPercent", &Civlian::healthPercent);
}

void CivilianGenerator::Describe(TypeBuilder<CivilianGenerator>& t) {
    t.Field("civlian", &CivilianGenerator::civlian)
        .State("civilianInstanceList", &CivilianGenerator::civilianInstanceList)
        .Op("Spawn", &CivilianGenerator::Spawn)
        .Op("OnFlee", &CivilianGenerator::OnFlee);
}

void CivilianGenerator::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // The flag covers contacts reported before the colliders are off. It guards only this path:
    // each direct call to Spawn adds another full group.
    if (spawned_ || (tag != "Player" && tag != "PlayerVehicle")) return;
    spawned_ = true;
    Spawn();
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
}

void CivilianGenerator::Spawn() {
    for (const Civlian& c : civlian) {
        // Shares the enemies' spawning code, with a newly drawn id for each civilian.
        SceneObject* copy = EnemyGenerator::SpawnCharacter(c.civlianTemplate, c.spawnPosition.get(),
                                                           EnemyGenerator::DrawCharacterId(), c.wayPoint.get(),
                                                           c.healthPercent, false);
        // A spawn that gives nothing back is left out of the list.
        if (copy) civilianInstanceList.push_back(copy);
    }
}

// Civilians answer to their move operation by name; one without it is told in the log.
void CivilianGenerator::OnFlee() {
    for (auto& civilian : civilianInstanceList) {
        // A civilian may be gone by the time the call comes.
        if (!civilian) continue;
        bool told = false;
        for (const auto& c : civilian->components())
            if (c->typeInfo() && c->typeInfo()->FindOp("MoveToNextPoint")) told = c->CallOperation("MoveToNextPoint");
        if (!told) Log::Error("Civilian " + civilian->name + " cannot move to its next point");
    }
    // They are told once; another call finds nobody until Spawn runs again.
    civilianInstanceList.clear();
}
