/*
 * Deals melee damage through a trigger that removes itself after half a second. Each accepted
 * contact is recorded by its root transform in struck_, which later contacts are checked against.
 */
#include "weapons/MeleeHit.h"

#include <algorithm>

#include "damage/IMeleeDamage.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"

NF_REGISTER(MeleeHit)


void MeleeHit::Start() {
    layerMask = Layers::GetMask({"Character"});
    Destroy(&gameObject(), 0.5f);
}

void MeleeHit::OnTriggerEnter(Collider& other) {
    SceneObject& object = other.gameObject();
    // The tag and the damage interface are both looked up on the touched collider's own object,
    // not on its root.
    if (!object.CompareTag("Player") && !object.CompareTag("Ally")) return;
    IMeleeDamage* victim = object.GetComponent<IMeleeDamage>();
    if (!victim) return;
    // A strike lands once on a character, not once on each of its hit boxes.
    Transform* who = object.transform().root();
    if (std::find(struck_.begin(), struck_.end(), who) != struck_.end()) return;
    struck_.emplace_back(who);
    victim->OnMeleeHit(kDamage, transform().position(), glm::vec3(0), &transform());
}
