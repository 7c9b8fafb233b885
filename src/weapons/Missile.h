#pragma once
// The rocket of rocket weapons: flies at a fixed speed turning onto the point it was aimed at, and
// blows up on the first collider its trigger touches, or in the air after 2 s.
#include <string>
#include <vector>

#include "damage/IDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "weapons/ITarget.h"

class Missile : public Component, public IDamage, public ITarget {
public:
    static constexpr float kBlastRadius = 10;
    static constexpr float kLifetime = 2;

    float Speed = 10;
    Ref<Collider> missileCollider;
    float Distance = 1;
    glm::vec3 Direction{0};
    int Damage = 5;
    Ref<Transform> Target;
    AssetRef<AudioClip> soundFx;
    TemplateRef explosionTemplate;
    std::vector<std::string> effectOnLayer;
    glm::vec3 targetPosition{0};
    bool isDestroyed = false;

    void SetProjectile(int damage, const glm::vec3& direction, const glm::vec3& target) override;
    void OnHit(int) override {}
    void OnHit(int, const glm::vec3&, const glm::vec3&, Transform*) override {}
    void OnExplosion();
    void AutoDestroy();

    static void Describe(TypeBuilder<Missile>& t);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine ArmNextFrame();
};
