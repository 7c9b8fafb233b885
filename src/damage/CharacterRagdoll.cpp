#include "damage/CharacterRagdoll.h"

#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

NF_REGISTER(CharacterRagdoll)

void CharacterRagdoll::Describe(TypeBuilder<CharacterRagdoll>& t) {
    t.Field("limbs", &CharacterRagdoll::limbs)
        .Field("animator", &CharacterRagdoll::animator)
        .Field("activateOnStart", &CharacterRagdoll::activateOnStart)
        .Op("ActivateRagdoll", &CharacterRagdoll::ActivateRagdoll);
}

void CharacterRagdoll::Start() {
    if (activateOnStart) ActivateRagdoll();
}

void CharacterRagdoll::ActivateRagdoll() {
    if (Animator* a = animator.get()) a->SetEnabled(false);
    // Read while the colliders are still the triggers the physics world knows.
    IgnoreOverlappingLimbs();
    for (auto& ref : limbs) {
        Transform* limb = ref.get();
        if (!limb) continue;
        limb->gameObject().layer = 0;
        if (auto* body = limb->gameObject().GetComponent<Rigidbody>()) {
            body->isKinematic = false;
            body->useGravity = true;
        }
        if (auto* collider = limb->gameObject().GetComponent<Collider>()) collider->isTrigger = false;
    }
    activated_ = true;
}

// Limbs that already overlap when the body goes limp (a forearm against the chest, say) would shove
// each other apart at once; joined neighbours are kept apart by their joint anyway.
void CharacterRagdoll::IgnoreOverlappingLimbs() {
    std::vector<Collider*> colliders;
    for (auto& ref : limbs)
        if (Transform* limb = ref.get())
            if (auto* c = limb->gameObject().GetComponent<Collider>()) colliders.push_back(c);
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j)
            if (colliders[i]->bounds().Intersects(colliders[j]->bounds()))
                Physics::IgnoreCollision(colliders[i], colliders[j], true);
}
