#pragma once
// Whole-record save and load of the two save files in the data folder. Each file is one record in
// CBOR, every field stored by name with its type, tagged with the record's kind; a write replaces the
// whole file atomically.
#include <optional>
#include <string>

#include "data/GameData.h"
#include "data/ProfileData.h"

class SaveLoadManager {
public:
    static constexpr const char* kGameFile = "/SavedGameData";
    static constexpr const char* kProfileFile = "/ProfileGameData";

    static bool SaveGameData(const GameData& gameData);
    static bool SaveProfileData(const ProfileData& profileData);
    // The records a first run writes: defaults with their owned weapons, skins and outfits.
    static GameData FirstRunGameData(GameData gameData = {});
    static ProfileData FirstRunProfileData(ProfileData profileData = {});
    // Initialise and write only when the file does not exist yet.
    static void SaveDefualtGameData(GameData gameData);
    static void SaveDefualtProfileData(ProfileData profileData);
    // None when the file is missing ("No Data File Saved" is logged) or holds no record of that kind.
    static std::optional<GameData> LoadGameData();
    static std::optional<ProfileData> LoadProfileData();

    static std::string GamePath();
    static std::string ProfilePath();
};
