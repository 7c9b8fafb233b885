#pragma once
// A near-miss sound: a trigger box around a character's head that bullets meet when they fly just
// past. It sounds one of its clips and, like anything damageable, stops the bullet.
#include <vector>

#include "damage/IDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;

class BulletWhiz : public Component, public IDamage {
public:
    std::vector<AssetRef<AudioClip>> whizSoundArray;
    Ref<AudioSource> audioSource;

    void OnHit(int) override {}
    void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) override;

    static void Describe(TypeBuilder<BulletWhiz>& t);
};
