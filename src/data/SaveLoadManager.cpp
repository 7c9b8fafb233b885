#include "data/SaveLoadManager.h"

#include "platform/core/FileTransaction.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kTypeKey = "$type";
constexpr const char* kSumKey = "$sum";

std::uint64_t Fnv(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The checksum covers the record as encoded without it. Encoding a decoded record gives the same
// bytes again (the encoder picks one form for each value), so a reader can recompute it.
std::uint64_t SumOf(const JsonValue& recordWithoutSum) { return Fnv(Files::EncodeCbor(recordWithoutSum)); }

template <class T>
const JsonValue& Defaults() {
    static const JsonValue defaults = [] {
        const T fresh{};
        return Registry::Of<T>().Write(&fresh, WriteContext());
    }();
    return defaults;
}

// A number past its range is saved at the bound, so that a tally at its cap never lands on disk
// above it, whatever added to it in memory.
template <class T>
std::vector<std::uint8_t> Encode(const T& record, const std::string& path) {
    const TypeInfo& type = Registry::Of<T>();
    JsonValue j = type.Write(&record, WriteContext());
    T::Ranges().Apply(j, Defaults<T>(), path);
    j[kTypeKey] = type.name;
    j[kSumKey] = SumOf(j);
    return Files::EncodeCbor(j);
}

template <class T>
bool Save(const T& record, const std::string& path) {
    if (!SaveLoadManager::FinishInterruptedSave()) {
        Log::Error("cannot save " + path + ": an earlier save could not be finished");
        return false;
    }
    return Files::WriteAtomic(path, Encode(record, path));
}

// A record of our kind whose checksum does not hold was changed after it was written (a bad block,
// an edit): it is not trusted at all, so the caller keeps it aside like any unreadable file. Files
// written before records carried a checksum have none and are read as they are.
bool SumHolds(JsonValue& j, const std::string& file) {
    auto it = j.find(kSumKey);
    if (it == j.end()) return true;
    const bool holds = it->is_number_unsigned() && [&] {
        const std::uint64_t stored = it->get<std::uint64_t>();
        j.erase(kSumKey);
        return stored == SumOf(j);
    }();
    if (!holds) Log::Error(file + ": the record does not match its checksum");
    return holds;
}

template <class T>
std::optional<T> Read(std::span<const std::uint8_t> bytes, const std::string& file) {
    auto j = Files::DecodeCbor(bytes);
    const TypeInfo& type = Registry::Of<T>();
    if (!j || !j->is_object() || !j->contains(kTypeKey) || (*j)[kTypeKey] != type.name) return std::nullopt;
    if (!SumHolds(*j, file)) return std::nullopt;
    T::Ranges().Apply(*j, Defaults<T>(), file);
    T record;
    ReadContext ctx;
    ctx.file = file;
    try {
        // Unknown keys are skipped; a field of the wrong kind or length means it is not our record.
        type.Read(&record, *j, ctx, false);
    } catch (const LoadError&) {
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
    return FileTransaction::Commit(
        {{GamePath(), Encode(gameData, GamePath())}, {ProfilePath(), Encode(profileData, ProfilePath())}});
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
