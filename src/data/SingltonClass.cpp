#include "data/SingltonClass.h"

#include "data/SaveLoadManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

NF_REGISTER(SingltonClass)

void SingltonClass::Describe(TypeBuilder<SingltonClass>& t) {
    t.State("gameData", &SingltonClass::gameData)
        .State("profileData", &SingltonClass::profileData)
        .Field("dataContainer", &SingltonClass::dataContainer);
}

namespace {
// A save file that exists but cannot be read must not cost the player the game: keep the damaged file
// under a new name, write a first-run record in its place and go on with that.
template <class T>
T LoadOrRecover(const std::string& path, std::optional<T> (*load)(), void (*saveDefault)(T), T fallback) {
    if (auto record = load()) return *record;
    if (!Files::Exists(path)) return fallback;  // could not be written at all; play on in memory
    auto aside = Files::SetAside(path, "damaged");
    if (!aside) {
        Log::Error("The save file " + path + " cannot be read and could not be moved aside; playing on without it");
        return fallback;
    }
    Log::Error("The save file " + path + " cannot be read; it was kept as " + *aside + " and a new one started");
    saveDefault(T());
    if (auto record = load()) return *record;
    return fallback;
}
}  // namespace

void SingltonClass::Awake() {
    if (Instance && Instance != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());
    SaveLoadManager::SaveDefaults();
    // What a first run would hold, for when even the new file cannot be written.
    GameData freshGame = SaveLoadManager::FirstRunGameData();
    ProfileData freshProfile = SaveLoadManager::FirstRunProfileData();
    gameData = LoadOrRecover<GameData>(SaveLoadManager::GamePath(), &SaveLoadManager::LoadGameData,
                                       &SaveLoadManager::SaveDefualtGameData, freshGame);
    profileData = LoadOrRecover<ProfileData>(SaveLoadManager::ProfilePath(), &SaveLoadManager::LoadProfileData,
                                             &SaveLoadManager::SaveDefualtProfileData, freshProfile);
}

void SingltonClass::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
