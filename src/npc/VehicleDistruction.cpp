/*
 * VehicleExplode starts the wreck animation, tells the hub, shows the effects and schedules the
 * animation's end. The animation methods only enable and disable the animator.
 */
#include "npc/VehicleDistruction.h"

#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"

NF_REGISTER(VehicleDistruction)

void VehicleDistruction::Describe(TypeBuilder<VehicleDistruction>& t) {
    using V = VehicleDistruction;
    t.Field("vehicle_action_Animator", &V::vehicle_action_Animator)
        .Field("explosionEffect", &V::explosionEffect)
        .Field("haveanimation", &V::haveanimation)
        .Op("VehicleExplode", &V::VehicleExplode)
        .Op("Vehilcedestoryanimation", &V::Vehilcedestoryanimation)
        .Op("Vehilcedestoryanimationfalse", &V::Vehilcedestoryanimationfalse);
}

void VehicleDistruction::VehicleExplode() {
    if (haveanimation) Vehilcedestoryanimation();
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnExplosion.Invoke();
    // Empty entries are skipped, so one lost effect does not hold back the rest.
    for (const Ref<SceneObject>& e : explosionEffect)
        if (SceneObject* o = e.get()) o->SetActive(true);
    // The string matches the Op in Describe, so a rename has to change both.
    if (haveanimation) Invoke("Vehilcedestoryanimationfalse", kAnimationTime);
}

void VehicleDistruction::Vehilcedestoryanimation() {
    if (Animator* a = vehicle_action_Animator.get()) a->SetEnabled(true);
}

void VehicleDistruction::Vehilcedestoryanimationfalse() {
    // A disabled animator is no longer evaluated, so the wreck keeps the pose it has reached.
    if (Animator* a = vehicle_action_Animator.get()) a->SetEnabled(false);
}
