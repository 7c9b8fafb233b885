#pragma once
// Whole-record save and load of the two save files in the data folder. Each file is one record in
// CBOR, every field stored by name with its type, tagged with the record's kind; a write replaces the
// whole file atomically. A change to both records lands as one (FileTransaction): after a crash the
// files hold both old records or both new ones. Every load and save first finishes a change that a
// crash cut short. A record read back is repaired field by field to its ranges (RecordRanges), and a
// record is saved held to them. Each record carries a checksum ("$sum") of the rest; a record whose
// checksum does not hold reads as none, so it is kept aside like a damaged file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "data/GameData.h"
#include "data/ProfileData.h"

class SaveLoadManager {
public:
    static constexpr const char* kGameFile = "/SavedGameData";
    static constexpr const char* kProfileFile = "/ProfileGameData";

    static bool SaveGameData(const GameData& gameData);
    static bool SaveProfileData(const ProfileData& profileData);
    // Both files as one change: all of it lands or none.
    static bool SaveGameAndProfile(const GameData& gameData, const ProfileData& profileData);
    // The records a first run writes: defaults with their owned weapons, skins and outfits.
    static GameData FirstRunGameData(GameData gameData = {});
    static ProfileData FirstRunProfileData(ProfileData profileData = {});
    // Initialise and write only when the file does not exist yet.
    static void SaveDefualtGameData(GameData gameData);
    static void SaveDefualtProfileData(ProfileData profileData);
    // Writes the first-run records that are missing, both together when both are.
    static void SaveDefaults();
    // None when the file is missing ("No Data File Saved" is logged) or holds no record of that kind.
    static std::optional<GameData> LoadGameData();
    static std::optional<ProfileData> LoadProfileData();
    // The record in the bytes of a save file, repaired to its ranges; `file` names it in the log.
    static std::optional<GameData> ReadGameData(std::span<const std::uint8_t> bytes, const std::string& file);
    static std::optional<ProfileData> ReadProfileData(std::span<const std::uint8_t> bytes, const std::string& file);
    // Lands a change of several files that a crash cut short, or drops one that never reached its
    // commit point. False when it cannot be finished (and nothing should be written over it).
    static bool FinishInterruptedSave();

    static std::string GamePath();
    static std::string ProfilePath();
};
