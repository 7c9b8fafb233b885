/*
 * Turns a hit-direction number into one of four UIHitDirection references and starts that side's
 * flash. Each side keeps its own fade, so a hit from the right can flash while the front is still
 * fading.
 */
#include "damage/DamageIndicator.h"

#include "damage/UIHitDirection.h"

NF_REGISTER(DamageIndicator)

void DamageIndicator::Describe(TypeBuilder<DamageIndicator>& t) {
    t.Field("frontHit", &DamageIndicator::frontHit)
        .Field("backHit", &DamageIndicator::backHit)
        .Field("rightHit", &DamageIndicator::rightHit)
        .Field("leftHit", &DamageIndicator::leftHit)
        .Op("ShowDamageDirection", &DamageIndicator::ShowDamageDirection);
}

void DamageIndicator::ShowDamageDirection(int dir) {
    const Ref<UIHitDirection>* side = nullptr;
    switch (dir) {
        case 1: side = &frontHit; break;
        case 2: side = &backHit; break;
        case 3: side = &rightHit; break;
        case 4: side = &leftHit; break;
        // Leaving here means side is never null below.
        default: return;
    }
    if (UIHitDirection* flash = side->get()) flash->EnableHitUI();
}
