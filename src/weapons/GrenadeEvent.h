#pragma once
// A soldier's "grenade!" call-out, for an animation event of the throw; silent while no enemy of the
// wave registry is alive to shout it.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class GrenadeEvent : public Component {
public:
    AssetRef<AudioClip> grenadeSound;

    void OnThrowGrenade();

    static void Describe(TypeBuilder<GrenadeEvent>& t);
};
