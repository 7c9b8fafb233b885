/*
 * Names the fields of the saved profile, gives the range each number is held to, and sets the
 * outfit flags of a new profile. The range names must match the names in Describe, since a range
 * is found by the field's key in the record. On loading, the ranges are applied to the decoded
 * file before a ProfileData is filled from it.
 */
#include "data/ProfileData.h"

#include "data/GameData.h"

NF_REGISTER(ProfileData)

void ProfileData::Describe(TypeBuilder<ProfileData>& t) {
    using P = ProfileData;
    // These names are the keys in the save file: after a rename, a value saved under the old key
    // is no longer read.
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
// Takes the size from the array's type and ignores the flags: a length of 3 gives 2, the highest
// valid index.
template <std::size_t N>
int Last(const std::array<bool, N>&) {
    return static_cast<int>(N) - 1;
}
}  // namespace

const RecordRanges& ProfileData::Ranges() {
    // Built on the first call and shared from then on. The default profile only lends its array
    // types, so lengthening an outfit array in the header widens its index range too.
    static const RecordRanges ranges = [] {
        const ProfileData p;
        RecordRanges r;
        // The top rank of 9 equals RankData::kTopRank but is written out here, so the two must
        // change together.
        r.Whole("playerRank", 0, 9)
            .Whole("playerAvatar", 0, RecordRanges::kMaxCount)
            .Whole("qualityLevel", 0, 2)
            .Real("globalVolume", 0, 1)
            .Real("normalSensitivity", 0, kMaxSensitivity)
            .Real("aimSensitivity", 0, kMaxSensitivity)
            .Whole("CurrentKeishaTexture", 0, Last(p.keishaTexturesunlocked))
            .Whole("currentTacoTexture", 0, Last(p.TacoTexturesUnlocked))
            .Whole("CurrentAktexture", 0, Last(p.AllyAkTextureUnlocked))
            .Whole("CurrentSpasTexture", 0, Last(p.AllySPAStexturesUnlocked));
        return r;
    }();
    return ranges;
}

namespace {
// Clearing first drops flags set earlier; an array of 3 ends as true, false, false. Index 0 is
// also the default of the current texture fields, so a new profile wears an outfit it owns.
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

// Forwards to GameData so that the mapping exists in one place.
int ProfileData::PrimaryWeaponIndexConverter(int primaryWeaponIndex) {
    return GameData::PrimaryWeaponIndexConverter(primaryWeaponIndex);
}
