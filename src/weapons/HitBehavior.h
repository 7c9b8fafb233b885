#pragma once
// The base of damageable props with health (the explosive barrel): what they take, how big their
// blast is and what it shows.
#include <cstdint>
#include <string>
#include <vector>

#include "damage/IDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class HitBehavior : public Component, public IDamage {
public:
    NF_REGISTRY_BASE(HitBehavior)
    int health = 10;
    float effectDamage = 100;
    float effectRadius = 10;
    bool isPartOfObjective = false;
    bool invincible = false;
    AssetRef<AudioClip> soundFx;
    TemplateRef explosionTemplate;
    TemplateRef aftermathTemplate;
    std::vector<std::string> effectOnLayer;

    void PlayAudio(const AssetRef<AudioClip>& audio, const glm::vec3& position) const;
    std::uint32_t layerMask() const { return layerMask_; }

    static void Describe(TypeBuilder<HitBehavior>& t);

protected:
    void Awake() override;

private:
    std::uint32_t layerMask_ = 0;
};
