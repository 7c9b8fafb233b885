#include "data/ProfileData.h"

#include "data/GameData.h"

NF_REGISTER(ProfileData)

void ProfileData::Describe(TypeBuilder<ProfileData>& t) {
    using P = ProfileData;
    t.Field("isFirstLaunch", &P::isFirstLaunch)
        .Field("weaponVisit", &P::weaponVisit)
        .Field("profileVisit", &P::profileVisit)
        .Field("campaignWalkThrough", &P::campaignWalkThrough)
        .Field("gunSelectionHelp", &P::gunSelectionHelp)
        .Field("playerName", &P::playerName)
        .Field("playerRank", &P::playerRank)
        .Field("rankName", &P::rankName)
        .Field("playerAvatar", &P::playerAvatar)
        .Field("qualityLevel", &P::qualityLevel)
        .Field("globalVolume", &P::globalVolume)
        .Field("autoFire", &P::autoFire)
        .Field("normalSensitivity", &P::normalSensitivity)
        .Field("aimSensitivity", &P::aimSensitivity)
        .Field("CurrentKeishaTexture", &P::CurrentKeishaTexture)
        .Field("currentTacoTexture", &P::currentTacoTexture)
        .Field("CurrentAktexture", &P::CurrentAktexture)
        .Field("CurrentSpasTexture", &P::CurrentSpasTexture)
        .Field("keishaTexturesunlocked", &P::keishaTexturesunlocked)
        .Field("TacoTexturesUnlocked", &P::TacoTexturesUnlocked)
        .Field("AllyAkTextureUnlocked", &P::AllyAkTextureUnlocked)
        .Field("AllySPAStexturesUnlocked", &P::AllySPAStexturesUnlocked)
        .Field("KeishaUnlocked", &P::KeishaUnlocked)
        .Field("TacoUnlocked", &P::TacoUnlocked);
}

namespace {
template <std::size_t N>
void OwnFirstOnly(std::array<bool, N>& a) {
    a.fill(false);
    a[0] = true;
}
}  // namespace

void ProfileData::initializeKeishaTextures() { OwnFirstOnly(keishaTexturesunlocked); }
void ProfileData::initializeKTacoTextures() { OwnFirstOnly(TacoTexturesUnlocked); }
void ProfileData::initializeAKTextures() { OwnFirstOnly(AllyAkTextureUnlocked); }
void ProfileData::initializeSPASTextures() { OwnFirstOnly(AllySPAStexturesUnlocked); }

int ProfileData::PrimaryWeaponIndexConverter(int primaryWeaponIndex) {
    return GameData::PrimaryWeaponIndexConverter(primaryWeaponIndex);
}
