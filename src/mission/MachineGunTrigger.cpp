#include "mission/MachineGunTrigger.h"

#include "platform/physics/Physics.h"
#include "weapons/MachineGunBehavior.h"

NF_REGISTER(MachineGunTrigger)

void MachineGunTrigger::Describe(TypeBuilder<MachineGunTrigger>& t) {
    t.Field("machineGunBehavior", &MachineGunTrigger::machineGunBehavior)
        .Field("actionEvent", &MachineGunTrigger::actionEvent);
}

// The one who entered is the body that carries the collider (a body part alone would be pulled off
// its character).
void MachineGunTrigger::Fire(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    Transform* who = body ? &body->transform() : &other.transform();
    if (MachineGunBehavior* gun = machineGunBehavior.get()) gun->Launch(who);
    SwitchObjects();
    actionEvent.Invoke();
    Destroy(&gameObject());
}
