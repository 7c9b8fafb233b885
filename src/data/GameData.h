#pragma once
// The saved progress record and its elements. Arrays have fixed lengths for the life of a record;
// field order here is the order of the save file.
#include <array>
#include <optional>
#include <string>

#include "data/RecordRanges.h"
#include "platform/core/Reflect.h"

struct Locked {
    bool unlocked = false;
    static void Describe(TypeBuilder<Locked>& t);
};

struct ScopeLocked {
    bool unlocked = false;
    int watchedAd = 0;
    static void Describe(TypeBuilder<ScopeLocked>& t);
};

struct AchievementData {
    bool unlocked = false;
    bool claimed = false;
    static void Describe(TypeBuilder<AchievementData>& t);
};

struct WeaponProperties {
    WeaponProperties() { skin[0].unlocked = true; }
    int muzzle = 0;
    int accuracy = 0;
    int magzine = 0;
    std::array<Locked, 4> skin{};
    int equipSkin = 0;
    int equipMuzzle = 0;
    int equipAccuracy = 0;
    int equipMagzine = 0;
    int weaponPurchaseWatchedAd = 0;
    std::array<int, 4> skinWatchedAds{};
    std::array<int, 4> muzzleWatchedAds{};
    std::array<int, 4> accuracyWatchedAds{};
    std::array<int, 4> magzineWatchedAds{};
    bool unlocked = false;
    static void Describe(TypeBuilder<WeaponProperties>& t);
};

struct GameData {
    int goldCoins = 3500;
    int platinumCoin = 0;
    int grenade = 4;
    int fireBottle = 4;
    int medKits = 4;
    int levelsUnlocked = 1;
    int xp = 0;
    int energyBars = 10;
    std::array<AchievementData, 33> achievements{};
    std::array<WeaponProperties, 2> pistol{};
    std::array<WeaponProperties, 5> riffle{};
    std::array<WeaponProperties, 1> shotGun{};
    std::array<WeaponProperties, 2> sniper{};
    std::array<ScopeLocked, 6> scopes{};
    int totalHeadShots = 0;
    int totalGoldCoins = 3500;
    int totalEnemyKills = 0;
    int totalExplosiveKills = 0;
    int totalShootingTime = 0;
    int totalRewardedAd = 0;
    int totalDroneDestroy = 0;
    int totalHelicopterDestroy = 0;
    std::array<int, 10> objectivesDone{};
    bool playNextLevel = false;
    // The daily-reward calendar: the day number of the last claim (-1: never) and the days claimed in
    // the current run. Kept with the gold it paid, so a claim and its reward are saved as one.
    int dailyRewardDay = -1;
    int dailyRewardStreak = 0;

    void InitializeGunNames();
    void initializeObjectives();
    // Null for a weapon type other than rifle (0), shotgun (1) or sniper (2).
    WeaponProperties* GetSelectedPrimaryWeaponProperty(int primaryWeaponType, int primaryWeapon);
    // Null for a secondary type other than pistol (0) or a pistol index out of range.
    WeaponProperties* GetSelectedSecondaryWeaponProperty(int secondaryWeaponType, int secondaryWeapon);
    int GetCurrentPrimaryWeaponSkin(int primaryWeaponType, int primaryWeapon);
    int GetCurrentSecondaryWeaponSkin(int secondaryWeaponType, int secondaryWeapon);
    static int PrimaryWeaponIndexConverter(int primaryWeaponIndex);

    // What a saved record may hold; a file is repaired to it when read.
    static const RecordRanges& Ranges();
    static void Describe(TypeBuilder<GameData>& t);
};
