#include "data/SaveLoadManager.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kTypeKey = "$type";

template <class T>
bool Save(const T& record, const std::string& path) {
    const TypeInfo& type = Registry::Of<T>();
    JsonValue j = type.Write(&record, WriteContext());
    j[kTypeKey] = type.name;
    return Files::WriteAtomic(path, Files::EncodeCbor(j));
}

template <class T>
std::optional<T> Load(const std::string& path) {
    if (!Files::Exists(path)) {
        Log::Error("No Data File Saved");
        return std::nullopt;
    }
    auto bytes = Files::ReadAll(path);
    if (!bytes) return std::nullopt;
    auto j = Files::DecodeCbor(*bytes);
    const TypeInfo& type = Registry::Of<T>();
    if (!j || !j->is_object() || !j->contains(kTypeKey) || (*j)[kTypeKey] != type.name) return std::nullopt;
    T record;
    ReadContext ctx;
    ctx.file = path;
    try {
        // Unknown keys are skipped; a field of the wrong kind or length means it is not our record.
        type.Read(&record, *j, ctx, false);
    } catch (const LoadError&) {
        return std::nullopt;
    }
    return record;
}
}  // namespace

std::string SaveLoadManager::GamePath() { return Files::persistentDataPath() + kGameFile; }
std::string SaveLoadManager::ProfilePath() { return Files::persistentDataPath() + kProfileFile; }

bool SaveLoadManager::SaveGameData(const GameData& gameData) { return Save(gameData, GamePath()); }
bool SaveLoadManager::SaveProfileData(const ProfileData& profileData) { return Save(profileData, ProfilePath()); }

GameData SaveLoadManager::FirstRunGameData(GameData gameData) {
    gameData.InitializeGunNames();
    gameData.initializeObjectives();
    return gameData;
}

ProfileData SaveLoadManager::FirstRunProfileData(ProfileData profileData) {
    profileData.initializeKeishaTextures();
    profileData.initializeKTacoTextures();
    profileData.initializeAKTextures();
    profileData.initializeSPASTextures();
    return profileData;
}

void SaveLoadManager::SaveDefualtGameData(GameData gameData) {
    if (Files::Exists(GamePath())) return;
    SaveGameData(FirstRunGameData(std::move(gameData)));
}

void SaveLoadManager::SaveDefualtProfileData(ProfileData profileData) {
    if (Files::Exists(ProfilePath())) return;
    SaveProfileData(FirstRunProfileData(std::move(profileData)));
}

std::optional<GameData> SaveLoadManager::LoadGameData() { return Load<GameData>(GamePath()); }
std::optional<ProfileData> SaveLoadManager::LoadProfileData() { return Load<ProfileData>(ProfilePath()); }
