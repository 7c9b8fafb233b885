#pragma once
// The enemy jeep: drives its route carrying soldiers, drops them at the end, and can be shot to
// pieces. At 0 it blows up, hurting every character within `destroyRadius`; its riders and driver
// stay in the world.
#include "damage/IDamage.h"
#include "npc/RouteVehicle.h"
#include "platform/core/SceneLoader.h"

class JeepBehavior : public RouteVehicle, public IDamage {
public:
    static constexpr int kBlastDamage = 500;

    int health = 200;
    int maxHealth = 200;
    float destroyRadius = 10;
    TemplateRef deadBody;
    TemplateRef explosionTemplate;
    TemplateRef aftermathTemplate;

    void OnHit(int damage) override;
    void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform) override;
    void Explode();
    bool exploded() const { return exploded_; }

    static void Describe(TypeBuilder<JeepBehavior>& t);

protected:
    void Steer(float a) override;

private:
    void FreePassengers();
    bool exploded_ = false;
};
