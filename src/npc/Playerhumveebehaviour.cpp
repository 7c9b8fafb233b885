/*
 * Publishes the humvee through `instance` and turns the signed steering angle into animator flags
 * and a body lean.
 */
#include "npc/Playerhumveebehaviour.h"

#include "platform/core/Time.h"
#include "player/IKMath.h"

NF_REGISTER(Playerhumveebehaviour)

void Playerhumveebehaviour::Describe(TypeBuilder<Playerhumveebehaviour>& t) {
    t.Field("HumveeModel", &Playerhumveebehaviour::HumveeModel).Field("pause_humvee", &Playerhumveebehaviour::pause_humvee);
}

void Playerhumveebehaviour::Awake() { instance = this; }

void Playerhumveebehaviour::OnDestroy() {
    // Another humvee may have taken the slot since, so only its current holder empties it.
    if (instance == this) instance = nullptr;
}

// The humvee's animator names the turn the other way round from the jeep's.
void Playerhumveebehaviour::Steer(float a) {
    // Positive means the point lies to the left; from -5 to 5 degrees neither flag is set.
    if (a > kSteerDead) {
        SetSteer(false, true);
        return;
    }
    SetSteer(a < -kSteerDead, false);
    Transform* body = HumveeModel.get();
    Transform* point = target.get();
    if (body && point)
        body->SetRotation(RotateTowards(transform().rotation(), point->rotation(), kLeanDegreesPerSecond * Time::deltaTime()));
}
