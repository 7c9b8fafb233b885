#pragma once
// A boost item (the medical kit) held in a character's inventory: each use takes one at once and heals
// `effectDelay` seconds later through the mission hub.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class BoostBehavior : public Component {
public:
    int amount = 1;
    float effectDelay = 1;
    Ref<Animator> animator;
    AssetRef<AudioClip> use_sfx;
    Ref<Animator> holderAnimator;

    void UseBoost(Animator* holderAnimator);
    void BoostEffect();

    static void Describe(TypeBuilder<BoostBehavior>& t);
};
