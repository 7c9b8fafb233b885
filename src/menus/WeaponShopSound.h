/*
 * Gives each kind of shop button its own public method, which hands the matching clip to the
 * private Play, so how a clip is started is decided in one place.
 */
#pragma once
// The weapon shop's button sounds; a new one cuts the one playing.
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;

class WeaponShopSound : public Component {
public:
    Ref<AudioSource> UISoundPlayer;
    AssetRef<AudioClip> buttonClick, primaryWeaponSwitch, secondaryWeaponSwitch, muzzleSwtich, magzineSwitch,
        buyButtonSound, equipButtonsound;

    void ButtonClick() { Play(buttonClick); }
    void PrimaryWeaponSwitch() { Play(primaryWeaponSwitch); }
    void SecondaryWeaponSwitch() { Play(secondaryWeaponSwitch); }
    void MuzzleSwtich() { Play(muzzleSwtich); }
    void MagzineSwitch() { Play(magzineSwitch); }
    void BuyButtonSound() { Play(buyButtonSound); }
    void EquipButtonsound() { Play(equipButtonsound); }

    static void Describe(TypeBuilder<WeaponShopSound>& t);

private:
    // All seven button methods come through here, so a change to playback reaches every button at
    // once.
    void Play(const AssetRef<AudioClip>& clip);
};
