#pragma once
// Blasts call this on every collider in range before they deal their damage through IDamage.
class IExplosiveDamage {
public:
    virtual ~IExplosiveDamage() = default;
    virtual void OnExplosiveHit() = 0;
};
