/*
 * Registers the saved record and its element types, and gives the record its value ranges, its
 * reset and its weapon lookups. Describe sets the name of each saved field, and Ranges refers to
 * fields by those same names. The lookups turn a type and an id into a pointer into the record's
 * own arrays, so a write through it changes the record; the skin getters go through them as well.
 */
#include "data/GameData.h"

NF_REGISTER(Locked)
NF_REGISTER(ScopeLocked)
NF_REGISTER(AchievementData)
NF_REGISTER(WeaponProperties)
NF_REGISTER(GameData)

void Locked::Describe(TypeBuilder<Locked>& t) { t.Field("unlocked", &Locked::unlocked); }

void ScopeLocked::Describe(TypeBuilder<ScopeLocked>& t) {
    t.Field("unlocked", &ScopeLocked::unlocked).Field("watchedAd", &ScopeLocked::watchedAd);
}

void AchievementData::Describe(TypeBuilder<AchievementData>& t) {
    t.Field("unlocked", &AchievementData::unlocked).Field("claimed", &AchievementData::claimed);
}

// The names keep the members' spelling, magzine included. Ranges spells its paths the same way, so
// a rename has to be made in both places.
void WeaponProperties::Describe(TypeBuilder<WeaponProperties>& t) {
    using W = WeaponProperties;
    t.Field("muzzle", &W::muzzle)
        .Field("accuracy", &W::accuracy)
        .Field("magzine", &W::magzine)
        .Field("skin", &W::skin)
        .Field("equipSkin", &W::equipSkin)
        .Field("equipMuzzle", &W::equipMuzzle)
        .Field("equipAccuracy", &W::equipAccuracy)
        .Field("equipMagzine", &W::equipMagzine)
        .Field("weaponPurchaseWatchedAd", &W::weaponPurchaseWatchedAd)
        .Field("skinWatchedAds", &W::skinWatchedAds)
        .Field("muzzleWatchedAds", &W::muzzleWatchedAds)
        .Field("accuracyWatchedAds", &W::accuracyWatchedAds)
        .Field("magzineWatchedAds", &W::magzineWatchedAds)
        .Field("unlocked", &W::unlocked);
}

void GameData::Describe(TypeBuilder<GameData>& t) {
    using G = GameData;
    t.Field("goldCoins", &G::goldCoins)
        .Field("platinumCoin", &G::platinumCoin)
        .Field("grenade", &G::grenade)
        .Field("fireBottle", &G::fireBottle)
        .Field("medKits", &G::medKits)
        .Field("levelsUnlocked", &G::levelsUnlocked)
        .Field("xp", &G::xp)
        .Field("energyBars", &G::energyBars)
        .Field("achievements", &G::achievements)
        .Field("pistol", &G::pistol)
        .Field("riffle", &G::riffle)
        .Field("shotGun", &G::shotGun)
        .Field("sniper", &G::sniper)
        .Field("scopes", &G::scopes)
        .Field("totalHeadShots", &G::totalHeadShots)
        .Field("totalGoldCoins", &G::totalGoldCoins)
        .Field("totalEnemyKills", &G::totalEnemyKills)
        .Field("totalExplosiveKills", &G::totalExplosiveKills)
        .Field("totalShootingTime", &G::totalShootingTime)
        .Field("totalRewardedAd", &G::totalRewardedAd)
        .Field("totalDroneDestroy", &G::totalDroneDestroy)
        .Field("totalHelicopterDestroy", &G::totalHelicopterDestroy)
        .Field("objectivesDone", &G::objectivesDone)
        .Field("playNextLevel", &G::playNextLevel)
        .Field("dailyRewardDay", &G::dailyRewardDay)
        .Field("dailyRewardStreak", &G::dailyRewardStreak);
}

// The lambda builds the table once, on the first call; later calls return a reference to the same
// object.
const RecordRanges& GameData::Ranges() {
    static const RecordRanges ranges = [] {
        constexpr int kCount = RecordRanges::kMaxCount;
        // A default element is made just to read its array sizes. With 4 entries in each array
        // both limits come out as 3. The muzzle count also bounds accuracy and magzine, so those
        // arrays must keep the same length.
        const WeaponProperties w;
        const int lastLevel = static_cast<int>(w.muzzleWatchedAds.size()) - 1;  // levels 0 to 3, one advert count each
        const int lastSkin = static_cast<int>(w.skin.size()) - 1;
        RecordRanges r;
        for (const char* tally : {"goldCoins", "platinumCoin", "grenade", "fireBottle", "medKits", "xp", "totalHeadShots",
                                  "totalGoldCoins", "totalEnemyKills", "totalExplosiveKills", "totalShootingTime",
                                  "totalRewardedAd", "totalDroneDestroy", "totalHelicopterDestroy", "scopes[].watchedAd"})
            r.Whole(tally, 0, kCount);
        // Grants of energy are not capped at the full bar of 10, so more is a real state.
        r.Whole("energyBars", 0, kCount);
        // A new record already starts at 1, so 0 is out of range.
        r.Whole("levelsUnlocked", 1, 9);
        r.Whole("objectivesDone[]", 0, 3);  // stars
        r.Whole("dailyRewardDay", -1, kCount);
        r.Whole("dailyRewardStreak", 0, 7);
        // Held as std::string so that + can join the parts: "pistol[]." and "muzzle" make
        // "pistol[].muzzle". A new weapon array needs its prefix here to get ranges.
        for (std::string weapon : {"pistol[].", "riffle[].", "shotGun[].", "sniper[]."}) {
            for (const char* level : {"muzzle", "accuracy", "magzine", "equipMuzzle", "equipAccuracy", "equipMagzine"})
                r.Whole(weapon + level, 0, lastLevel);
            r.Whole(weapon + "equipSkin", 0, lastSkin);
            for (const char* ads : {"weaponPurchaseWatchedAd", "skinWatchedAds[]", "muzzleWatchedAds[]",
                                    "accuracyWatchedAds[]", "magzineWatchedAds[]"})
                r.Whole(weapon + ads, 0, kCount);
        }
        return r;
    }();
    return ranges;
}

// Puts weapons, scopes and achievements back to their defaults; coins, supplies and totals stay as
// they are. The two unlocks come after the loops, which would otherwise wipe them.
void GameData::InitializeGunNames() {
    for (auto& w : riffle) w = WeaponProperties();
    for (auto& w : shotGun) w = WeaponProperties();
    for (auto& w : sniper) w = WeaponProperties();
    for (auto& w : pistol) w = WeaponProperties();
    for (auto& s : scopes) s = ScopeLocked();
    for (auto& a : achievements) a = AchievementData();
    riffle[0].unlocked = true;
    pistol[0].unlocked = true;
}

void GameData::initializeObjectives() { objectivesDone.fill(0); }

// The result is always 0 to 4. Ids 7 and 9 share slot 1, and other ids outside 0 to 4, negative
// ones included, become 0, so a bad id is not reported.
int GameData::PrimaryWeaponIndexConverter(int primaryWeaponIndex) {
    if (primaryWeaponIndex >= 0 && primaryWeaponIndex <= 4) return primaryWeaponIndex;
    if (primaryWeaponIndex == 7 || primaryWeaponIndex == 9) return 1;
    return 0;
}

WeaponProperties* GameData::GetSelectedPrimaryWeaponProperty(int primaryWeaponType, int primaryWeapon) {
    int i = PrimaryWeaponIndexConverter(primaryWeapon);
    switch (primaryWeaponType) {
        // The 5 rifles match the converter's range exactly; a shorter array would need a check
        // here.
        case 0: return &riffle[static_cast<std::size_t>(i)];
        case 1: return &shotGun[0];  // the only shotgun; every id lands on it
        // There are 2 snipers but i can reach 4. Id 9 converts to 1 and gives sniper[1]; id 3
        // stays 3 and falls back to sniper[0].
        case 2: return &sniper[static_cast<std::size_t>(i < 2 ? i : 0)];
        default: return nullptr;
    }
}

// Ids are not converted here: one outside the pistol array is refused instead of landing on slot
// 0.
WeaponProperties* GameData::GetSelectedSecondaryWeaponProperty(int secondaryWeaponType, int secondaryWeapon) {
    if (secondaryWeaponType != 0 || secondaryWeapon < 0 || secondaryWeapon >= static_cast<int>(pistol.size()))
        return nullptr;
    return &pistol[static_cast<std::size_t>(secondaryWeapon)];
}

// An unknown type also gives 0, which callers cannot tell from the first skin being equipped.
int GameData::GetCurrentPrimaryWeaponSkin(int primaryWeaponType, int primaryWeapon) {
    WeaponProperties* w = GetSelectedPrimaryWeaponProperty(primaryWeaponType, primaryWeapon);
    return w ? w->equipSkin : 0;
}

int GameData::GetCurrentSecondaryWeaponSkin(int secondaryWeaponType, int secondaryWeapon) {
    WeaponProperties* w = GetSelectedSecondaryWeaponProperty(secondaryWeaponType, secondaryWeapon);
    return w ? w->equipSkin : 0;
}
