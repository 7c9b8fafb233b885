/*
 * Flies a rocket to a stored point and ends it in one blast. SetProjectile supplies the damage and
 * the aim point, Update steers and moves, and a trigger contact or the timer leads to OnExplosion.
 * The isDestroyed flag is shared by all of these, so movement stops and the blast happens once.
 */
#include "weapons/Missile.h"

#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "weapons/Blast.h"

NF_REGISTER(Missile)

void Missile::Describe(TypeBuilder<Missile>& t) {
    t.Field("Speed", &Missile::Speed)
        .Field("missileCollider", &Missile::missileCollider)
        .Field("Distance", &Missile::Distance)
        .Field("Direction", &Missile::Direction)
        .Field("Damage", &Missile::Damage)
        .Field("Target", &Missile::Target)
        .Field("soundFx", &Missile::soundFx)
        .Field("explosionTemplate", &Missile::explosionTemplate)
        .Field("effectOnLayer", &Missile::effectOnLayer)
        .State("targetPosition", &Missile::targetPosition)
        .State("isDestroyed", &Missile::isDestroyed)
        .Op("OnExplosion", &Missile::OnExplosion)
        .Op("AutoDestroy", &Missile::AutoDestroy);
}

void Missile::SetProjectile(int damage, const glm::vec3& direction, const glm::vec3& target) {
    Damage = damage;
    Direction = direction;
    targetPosition = target;
}

// Off for its first frame, so it does not go off on the launcher it leaves.
void Missile::OnEnable() {
    if (Collider* c = missileCollider.get()) c->SetEnabled(false);
    StartRoutine(ArmNextFrame());
    // At the default Speed of 10 the 2 s lifetime gives a flight path of about 20 units.
    Invoke("AutoDestroy", kLifetime);
}

Routine Missile::ArmNextFrame() {
    co_await NextFrame();
    if (Collider* c = missileCollider.get()) c->SetEnabled(true);
}

void Missile::Update() {
    if (isDestroyed) return;
    const glm::vec3 at = transform().position();
    // Looking at a point that coincides with the rocket has no direction, so within 1e-4 units it
    // keeps its heading.
    if (glm::length(targetPosition - at) > 1e-4f) transform().LookAt(targetPosition);
    // Scaled by the frame time: Speed 10 over a 0.02 s frame moves it 0.2 units.
    transform().SetPosition(at + transform().forward() * (Speed * Time::deltaTime()));
}

void Missile::OnTriggerEnter(Collider&) { OnExplosion(); }

void Missile::AutoDestroy() {
    if (!isDestroyed) OnExplosion();
}

void Missile::OnExplosion() {
    if (isDestroyed) return;
    // Set before the blast, so a call that comes back here while damage is dealt returns at once.
    isDestroyed = true;
    const glm::vec3 at = transform().position();
    Blast::Area(gameObject(), at, kBlastRadius, Damage, Layers::GetMask(effectOnLayer));
    Blast::Show(explosionTemplate, soundFx, at);
    Destroy(&gameObject());
}
