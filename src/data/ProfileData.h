#pragma once
// The saved profile: name, avatar, rank, settings, guidance flags, ally outfits and weapon skins.
#include <array>
#include <string>

#include "data/RecordRanges.h"
#include "platform/core/Reflect.h"

struct ProfileData {
    bool isFirstLaunch = true;
    bool weaponVisit = true;
    bool profileVisit = true;
    bool campaignWalkThrough = true;
    bool gunSelectionHelp = true;
    std::string playerName = "origin";
    int playerRank = 0;
    std::string rankName = "Noob";
    int playerAvatar = 0;
    int qualityLevel = 1;
    float globalVolume = 1.0f;
    bool autoFire = false;
    float normalSensitivity = 0.2f;
    float aimSensitivity = 0.1f;
    int CurrentKeishaTexture = 0;
    int currentTacoTexture = 0;
    int CurrentAktexture = 0;
    int CurrentSpasTexture = 0;
    std::array<bool, 2> keishaTexturesunlocked{};
    std::array<bool, 2> TacoTexturesUnlocked{};
    std::array<bool, 3> AllyAkTextureUnlocked{};
    std::array<bool, 3> AllySPAStexturesUnlocked{};
    bool KeishaUnlocked = false;
    bool TacoUnlocked = false;

    void initializeKeishaTextures();
    void initializeKTacoTextures();
    void initializeAKTextures();
    void initializeSPASTextures();
    static int PrimaryWeaponIndexConverter(int primaryWeaponIndex);

    // The settings step sensitivities by 0.01 and stop once past 0.01 going down or 0.5 going up, so
    // one step beyond 0.5 is still theirs.
    static constexpr float kMaxSensitivity = 0.51f;

    // What a saved record may hold; a file is repaired to it when read.
    static const RecordRanges& Ranges();
    static void Describe(TypeBuilder<ProfileData>& t);
};
