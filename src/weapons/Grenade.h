#pragma once
// The hand grenade: a fuse from the moment it is first active, then one area blast where it lies.
// Bullets and other blasts pass it by.
#include <string>
#include <vector>

#include "damage/IDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class Grenade : public Component, public IDamage {
public:
    int damage = 150;
    float duration = 3;
    float effectRadius = 5;
    AssetRef<AudioClip> soundFx;
    TemplateRef explosionTemplate;
    std::vector<std::string> effectOnLayer;  // layer names

    void OnHit(int) override {}
    void OnHit(int, const glm::vec3&, const glm::vec3&, Transform*) override {}
    void OnExplosion();

    static void Describe(TypeBuilder<Grenade>& t);

protected:
    void Awake() override;

private:
    bool exploded_ = false;
};
