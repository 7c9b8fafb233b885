#pragma once
// Blasts call this on every collider in range before they deal their damage through IDamage.
// `byBarrel`: the blast was a barrel's, which counts as a barrel kill rather than a grenade kill.
class IExplosiveDamage {
public:
    virtual ~IExplosiveDamage() = default;
    virtual void OnExplosiveHit(bool byBarrel) = 0;
};
