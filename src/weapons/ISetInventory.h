#pragma once
// How the mission start fills a character's consumables and skins without knowing the inventory type.
class ISetInventory {
public:
    virtual ~ISetInventory() = default;
    virtual void SetBoosts(int adrenaline) = 0;
    virtual void SetProjectiles(int grenades, int molotovs) = 0;
    virtual void SetSkin(int primarySkin, int secondarySkin) = 0;
};
