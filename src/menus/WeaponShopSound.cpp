/*
 * Publishes the weapon shop's clips, their audio source and one play operation per clip by name,
 * and sends a chosen clip to that source through PlayButtonSound.
 */
#include "menus/WeaponShopSound.h"

#include "menus/ButtonSound.h"
#include "platform/audio/AudioSource.h"

NF_REGISTER(WeaponShopSound)

void WeaponShopSound::Describe(TypeBuilder<WeaponShopSound>& t) {
    using W = WeaponShopSound;
    // The strings are independent of the member names, so renaming a member does not change its
    // published name.
    t.Field("UISoundPlayer", &W::UISoundPlayer)
        .Field("buttonClick", &W::buttonClick)
        .Field("primaryWeaponSwitch", &W::primaryWeaponSwitch)
        .Field("secondaryWeaponSwitch", &W::secondaryWeaponSwitch)
        .Field("muzzleSwtich", &W::muzzleSwtich)
        .Field("magzineSwitch", &W::magzineSwitch)
        .Field("buyButtonSound", &W::buyButtonSound)
        .Field("equipButtonsound", &W::equipButtonsound)
        .Op("ButtonClick", &W::ButtonClick)
        .Op("PrimaryWeaponSwitch", &W::PrimaryWeaponSwitch)
        .Op("SecondaryWeaponSwitch", &W::SecondaryWeaponSwitch)
        .Op("MuzzleSwtich", &W::MuzzleSwtich)
        .Op("MagzineSwitch", &W::MagzineSwitch)
        .Op("BuyButtonSound", &W::BuyButtonSound)
        .Op("EquipButtonsound", &W::EquipButtonsound);
}

// Every clip passed here goes to the same source, UISoundPlayer.
void WeaponShopSound::Play(const AssetRef<AudioClip>& clip) { PlayButtonSound(UISoundPlayer.get(), clip); }
