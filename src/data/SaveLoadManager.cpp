/*
 * Moves the game and profile records between memory and their files. A single save finishes any
 * interrupted change, encodes the record and replaces its file; saving both goes through one
 * FileTransaction. A load also finishes the interrupted change first, then decodes the bytes,
 * checks the kind tag, repairs the numbers and fills a fresh record. The templates hold the shared
 * steps, and T brings its registered type and its Ranges.
 */
#include "data/SaveLoadManager.h"

#include "platform/core/FileTransaction.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kTypeKey = "$type";

// The tag is added beside the record's own fields, so that Read can refuse a file holding the
// other kind of record.
template <class T>
std::vector<std::uint8_t> Encode(const T& record) {
    const TypeInfo& type = Registry::Of<T>();
    JsonValue j = type.Write(&record, WriteContext());
    j[kTypeKey] = type.name;
    return Files::EncodeCbor(j);
}

template <class T>
bool Save(const T& record, const std::string& path) {
    // Finishing comes first because an older change still pending could otherwise land later, on
    // top of this newer record.
    if (!SaveLoadManager::FinishInterruptedSave()) {
        Log::Error("cannot save " + path + ": an earlier save could not be finished");
        return false;
    }
    return Files::WriteAtomic(path, Encode(record));
}

template <class T>
std::optional<T> Read(std::span<const std::uint8_t> bytes, const std::string& file) {
    auto j = Files::DecodeCbor(bytes);
    const TypeInfo& type = Registry::Of<T>();
    // The tests run left to right, so the tag is only looked up in an object known to have it.
    if (!j || !j->is_object() || !j->contains(kTypeKey) || (*j)[kTypeKey] != type.name) return std::nullopt;
    // Made once for each record type. It shows Apply which fields exist and supplies the fallback
    // for numbers that are not finite; the tag is not among them, so Apply passes over it.
    static const JsonValue defaults = [&type] {
        const T fresh{};
        return type.Write(&fresh, WriteContext());
    }();
    T::Ranges().Apply(*j, defaults, file);
    T record;
    ReadContext ctx;
    ctx.file = file;
    try {
        // Unknown keys are skipped; a field of the wrong kind or length means it is not our record.
        type.Read(&record, *j, ctx, false);
    } catch (const LoadError&) {
        // Some fields may already be filled; the local record is dropped with them.
        return std::nullopt;
    }
    return record;
}

template <class T>
std::optional<T> Load(const std::string& path) {
    // Comes before the existence test because finishing a change may put the file in place. Unlike
    // Save, a load goes on with the file as it stands if this fails.
    SaveLoadManager::FinishInterruptedSave();
    if (!Files::Exists(path)) {
        Log::Error("No Data File Saved");
        return std::nullopt;
    }
    auto bytes = Files::ReadAll(path);
    if (!bytes) return std::nullopt;
    return Read<T>(*bytes, path);
}
}  // namespace

std::string SaveLoadManager::GamePath() { return Files::persistentDataPath() + kGameFile; }
std::string SaveLoadManager::ProfilePath() { return Files::persistentDataPath() + kProfileFile; }

bool SaveLoadManager::SaveGameData(const GameData& gameData) { return Save(gameData, GamePath()); }
bool SaveLoadManager::SaveProfileData(const ProfileData& profileData) { return Save(profileData, ProfilePath()); }

bool SaveLoadManager::SaveGameAndProfile(const GameData& gameData, const ProfileData& profileData) {
    // Both records are encoded before Commit starts, so it receives finished bytes for both files.
    return FileTransaction::Commit({{GamePath(), Encode(gameData)}, {ProfilePath(), Encode(profileData)}});
}

bool SaveLoadManager::FinishInterruptedSave() { return FileTransaction::Recover(Files::persistentDataPath()); }

// Works on its own copy and returns it; fields that the two initialisers leave alone keep the
// values passed in.
GameData SaveLoadManager::FirstRunGameData(GameData gameData) {
    gameData.InitializeGunNames();
    gameData.initializeObjectives();
    return gameData;
}

// Resets the unlocked outfit flags even in a profile that is passed in, leaving only the first of
// each set owned.
ProfileData SaveLoadManager::FirstRunProfileData(ProfileData profileData) {
    profileData.initializeKeishaTextures();
    profileData.initializeKTacoTextures();
    profileData.initializeAKTextures();
    profileData.initializeSPASTextures();
    return profileData;
}

// The interrupted change is finished before the test; otherwise a file it was about to restore
// would look missing and defaults would be written instead.
void SaveLoadManager::SaveDefualtGameData(GameData gameData) {
    FinishInterruptedSave();
    if (Files::Exists(GamePath())) return;
    SaveGameData(FirstRunGameData(std::move(gameData)));
}

void SaveLoadManager::SaveDefualtProfileData(ProfileData profileData) {
    FinishInterruptedSave();
    if (Files::Exists(ProfilePath())) return;
    SaveProfileData(FirstRunProfileData(std::move(profileData)));
}

void SaveLoadManager::SaveDefaults() {
    FinishInterruptedSave();
    // Both answers are taken before anything is written, so writing one file cannot affect the
    // choice for the other.
    bool game = !Files::Exists(GamePath()), profile = !Files::Exists(ProfilePath());
    if (game && profile)  // one transaction: a first run never leaves one file without the other
        SaveGameAndProfile(FirstRunGameData(), FirstRunProfileData());
    else if (game)
        SaveDefualtGameData(GameData());
    else if (profile)
        SaveDefualtProfileData(ProfileData());
}

std::optional<GameData> SaveLoadManager::LoadGameData() { return Load<GameData>(GamePath()); }
std::optional<ProfileData> SaveLoadManager::LoadProfileData() { return Load<ProfileData>(ProfilePath()); }

// Works on bytes already in memory: it opens no file and finishes no interrupted save, and the
// name is used only in messages.
std::optional<GameData> SaveLoadManager::ReadGameData(std::span<const std::uint8_t> bytes, const std::string& file) {
    return Read<GameData>(bytes, file);
}
std::optional<ProfileData> SaveLoadManager::ReadProfileData(std::span<const std::uint8_t> bytes,
                                                            const std::string& file) {
    return Read<ProfileData>(bytes, file);
}
