#pragma once
// Healing effects (medical kits, the mission's heal) reach a character's health through this.
class IEffect {
public:
    virtual ~IEffect() = default;
    virtual void Heal(int amount) = 0;
};
