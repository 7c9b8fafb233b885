#pragma once
// One hit collider of a character (head, torso, a limb). Shots are scaled by the part's multiplier and
// handed to the owning CharacterDamage; melee hits land unscaled; blasts mark the owner for the
// explosive corpse.
#include <string>

#include "damage/IDamage.h"
#include "damage/IExplosiveDamage.h"
#include "damage/IMeleeDamage.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CharacterDamage;
class Rigidbody;

class CharacterBodyPartDamage : public Component, public IDamage, public IMeleeDamage, public IExplosiveDamage {
public:
    Ref<CharacterDamage> characterDamageComponent;
    std::string bodyPartName = "body";  // "head" (any case) marks the head
    int damageMultiplyer = 1;

    void OnHit(int damage) override;
    void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) override;
    void OnMeleeHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) override;
    void OnExplosiveHit(bool byBarrel) override;

    // The body this part moves with (its own, or the one its collider is attached to); null: none.
    Rigidbody* Body() const;

    static void Describe(TypeBuilder<CharacterBodyPartDamage>& t);
};
