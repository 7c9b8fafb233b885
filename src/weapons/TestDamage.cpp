/*
 * Shows the direction flash for a given transform without dealing damage. The angle from this
 * object to the transform is turned into a direction code by CharacterDamage, and the indicator
 * displays that code.
 */
#include "weapons/TestDamage.h"

#include "damage/CharacterDamage.h"
#include "damage/DamageIndicator.h"

NF_REGISTER(TestDamage)

void TestDamage::Describe(TypeBuilder<TestDamage>& t) {
    t.Field("damageIndicator", &TestDamage::damageIndicator).Op("ApplyHitDirection", &TestDamage::ApplyHitDirection);
}

void TestDamage::ApplyHitDirection(Transform* hitTransform) {
    if (!hitTransform) return;
    const int code = CharacterDamage::DirectionOfAngle(CharacterDamage::SignedHitAngle(transform(), hitTransform));
    if (DamageIndicator* indicator = damageIndicator.get()) indicator->ShowDamageDirection(code);
}
