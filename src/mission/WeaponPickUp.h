#pragma once
// A weapon lying in the scene. Walking in offers it to the player; using it swaps the player's
// primary weapon for it (the player's side removes the spot).
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "mission/InteractionSpot.h"

class WeaponPickUp : public InteractionSpot {
public:
    // An index into the inventory's primary weapon lists.
    enum class WeaponType { Rifle = 0, Shotgun = 1, Sniper = 2, Rocket = 3 };
    WeaponType weaponType = WeaponType::Rifle;
    int weaponID = 0;
    AssetRef<AudioClip> pickUpSound;
    EventList<> pickUpEvent;

    void OnInteractionEvent(float duration, Animator* animator) override;
    static void Describe(TypeBuilder<WeaponPickUp>& t);

protected:
    void Enter(IPlayerInteract& player) override;
};

template <>
struct EnumNames<WeaponPickUp::WeaponType> {
    static constexpr std::array names{"Rifle", "Shotgun", "Sniper", "Rocket"};
};
