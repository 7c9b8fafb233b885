#pragma once
// Start-up shared by the benchmarks: a data folder (fresh unless `keepData`), the project settings,
// the boot scene and its first frame, then a level's scene (played by the game's own bot when
// `autoplay`; an empty scene leaves the boot scene to go on to the menus). A
// `quality` level is set after the boot scene's first frame, as the game's --quality is: the boot
// scene picks one from the device's memory, which would otherwise win.
#include <filesystem>
#include <optional>
#include <string>

#include "data/SingltonClass.h"
#include "menus/LevelselectionManager.h"
#include "mission/AutoPlayer.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Ui.h"

inline std::filesystem::path BenchDataFolder(const std::string& name) {
    // A memory file system where there is one: the saves' fsyncs would otherwise time the disk.
    std::error_code ec;
    auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
    return base / name;
}

struct LevelStart {
    std::string dataFolder;
    std::string scene = "Compound";
    bool autoplay = false;
    bool keepData = false;  // a later level of a campaign played in the same folder
    std::optional<int> quality;
};

inline bool StartLevel(const LevelStart& s, std::string& error) {
    Engine::Reset();
    Input::Reset();
    const auto data = BenchDataFolder(s.dataFolder);
    if (!s.keepData) std::filesystem::remove_all(data);
    Files::SetDataPath(data);
    Prefs::Load();
    Ui::SetScreenSize(1280, 720);
    Audio::SetMixUnheard(false);  // as the headless game: nobody hears these frames
    if (!Layers::LoadProjectSettings(error) || !Physics::LoadProjectSettings(error) ||
        !SceneLoader::LoadBuildList(error) || !Input::LoadTable(Input::kDefaultTable, error))
        return false;
    if (!SceneLoader::LoadNow("Boot", error)) return false;
    Engine::Step(Engine::kHeadlessFrame);
    if (s.quality) {
        Device::SetQualityLevel(*s.quality);
        if (SingltonClass::Instance) SingltonClass::Instance->profileData.qualityLevel = Device::GetQualityLevel();
    }
    if (s.autoplay) AutoPlayer::Launch();
    // No scene: the boot scene goes on to the splash and the menus by itself, as at a start.
    if (s.scene.empty()) return true;
    LevelselectionManager::currentLevel = LevelselectionManager::LevelOfScene(s.scene);
    return SceneLoader::LoadNow(s.scene, error);
}

inline bool StartCompound(const std::string& dataFolder, std::string& error, bool autoplay = false,
                          std::optional<int> quality = std::nullopt) {
    return StartLevel({dataFolder, "Compound", autoplay, false, quality}, error);
}
