#pragma once
// What the helicopter's and the machine's wrecks share: on start-up they fall (or not) with a spin
// about their up axis and are gone after `destroyTime`; breaking leaves `brokenTemplate` behind with
// a bang.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class FallingWreck : public Component {
public:
    NF_REGISTRY_BASE(FallingWreck)
    float torque = 1;
    bool useGravity = true;
    bool groundCollision = false;
    float destroyTime = 5;
    TemplateRef brokenTemplate;
    AssetRef<AudioClip> soundFX;

    // The broken pieces where it is, the hub's explosion, the sound; then the wreck goes.
    void Break();
    bool broken() const { return broken_; }

    static void Describe(TypeBuilder<FallingWreck>& t);

protected:
    void Start() override;

private:
    bool broken_ = false;
};
