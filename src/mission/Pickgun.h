#pragma once
// Reminds the player every five seconds to pick up the gun, for as long as it is shown.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class AudioSource;

class Pickgun : public Component {
public:
    AssetRef<AudioClip> GoPickUpGun;
    Ref<AudioSource> Audio_SOurce;
    static void Describe(TypeBuilder<Pickgun>& t);

protected:
    void OnEnable() override;

private:
    Routine Remind();
};
