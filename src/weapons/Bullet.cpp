#include "weapons/Bullet.h"

NF_REGISTER(Bullet)

void Bullet::Describe(TypeBuilder<Bullet>& t) {
    t.Field("Speed", &Bullet::Speed)
        .Field("isRaycastCollision", &Bullet::isRaycastCollision)
        .Field("Distance", &Bullet::Distance)
        .Field("Direction", &Bullet::Direction)
        .Field("Damage", &Bullet::Damage)
        .Field("Target", &Bullet::Target);
}
