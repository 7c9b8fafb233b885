/*
 * Tweens the object's own scale once, when the component starts.
 */
#include "damage/BloodPool.h"

#include "platform/anim/Tween.h"

NF_REGISTER(BloodPool)


void BloodPool::Start() { Tween::Scale(transform(), kFinalScale, kSpreadSeconds).SetTarget(this); }
