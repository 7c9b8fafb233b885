/*
 * Passes hits on one collider to the character that owns it, adding what only the part knows: its
 * multiplier and itself as the place hit. Without an owner every kind of hit is dropped. A blast
 * passes no damage through here, only the marks that shape the death.
 */
#include "damage/CharacterBodyPartDamage.h"

#include "damage/CharacterDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

NF_REGISTER(CharacterBodyPartDamage)

void CharacterBodyPartDamage::Describe(TypeBuilder<CharacterBodyPartDamage>& t) {
    using P = CharacterBodyPartDamage;
    t.Field("characterDamageComponent", &P::characterDamageComponent)
        .Field("bodyPartName", &P::bodyPartName)
        .Field("damageMultiplyer", &P::damageMultiplyer)
        .Op("OnExplosiveHit", &P::OnExplosiveHit);
}

// A bare amount says nothing about where it landed; parts only take located hits.
void CharacterBodyPartDamage::OnHit(int) {}

void CharacterBodyPartDamage::OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal,
                                    Transform* hitTransform) {
    // With a multiplier of 3, a shot of 30 reaches the owner as 90.
    if (CharacterDamage* owner = characterDamageComponent.get())
        owner->OnHit(damage * damageMultiplyer, hitPoint, hitNormal, hitTransform, this);
}

void CharacterBodyPartDamage::OnMeleeHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal,
                                         Transform* hitTransform) {
    CharacterDamage* owner = characterDamageComponent.get();
    if (!owner) return;
    // Damage goes first; the melee reaction follows even if the owner ignored the hit.
    owner->OnHit(damage, hitPoint, hitNormal, hitTransform, this);
    owner->OnMeleeHit();
}

void CharacterBodyPartDamage::OnExplosiveHit(bool byBarrel) {
    CharacterDamage* owner = characterDamageComponent.get();
    if (!owner) return;
    owner->OnExplosiveHit(byBarrel);
    owner->isRagdollDeath = true;
}

Rigidbody* CharacterBodyPartDamage::Body() const {
    // The part's own body takes precedence over the one its collider is attached to.
    if (Rigidbody* own = GetComponent<Rigidbody>()) return own;
    if (Collider* c = GetComponent<Collider>()) return c->attachedRigidbody();
    return nullptr;
}
