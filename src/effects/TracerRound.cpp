/*
 * Casts a single ray when shown to fix the stopping distance, then advances along the forward axis
 * each frame until that distance is flown.
 */
#include "effects/TracerRound.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

NF_REGISTER(TracerRound)

void TracerRound::Describe(TypeBuilder<TracerRound>& t) {
    t.Field("speed", &TracerRound::speed)
        .Within(0, 100000)
        .Field("maxDistance", &TracerRound::maxDistance)
        .Within(0, 100000)
        .Field("streak", &TracerRound::streak);
}

void TracerRound::OnEnable() {
    start_ = transform().position();
    travelled_ = 0;
    RaycastHit hit;
    bool blocked = Physics::Raycast(start_, transform().forward(), hit, maxDistance, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore);
    stopAt_ = blocked ? hit.distance : maxDistance;
    // Arrival hid the streak, so a round shown again has to bring it back.
    if (SceneObject* s = streak.get()) s->SetActive(stopAt_ > 0);
}

void TracerRound::Update() {
    if (travelled_ >= stopAt_) return;
    // Capped so a long frame cannot overshoot: at speed 220, 0.1 s covers 22, but a hit at 15 ends
    // at 15.
    travelled_ = std::min(stopAt_, travelled_ + speed * Time::deltaTime());
    transform().SetPosition(start_ + transform().forward() * travelled_);
    if (travelled_ >= stopAt_)
        if (SceneObject* s = streak.get()) s->SetActive(false);
}
