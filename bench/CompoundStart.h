#pragma once
// Start-up shared by the mission benchmarks: a fresh data folder, the project settings, the boot
// scene and its first frame, then the mission scene, the Compound unless told otherwise (played by
// the game's own bot when `autoplay`).
#include <filesystem>
#include <string>

#include "menus/LevelselectionManager.h"
#include "mission/AutoPlayer.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Ui.h"

inline bool StartCompound(const std::string& dataFolder, std::string& error, bool autoplay = false,
                          const std::string& scene = "Compound") {
    Engine::Reset();
    Input::Reset();
    // A memory file system where there is one: the saves' fsyncs would otherwise time the disk.
    std::error_code ec;
    auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
    auto data = base / dataFolder;
    std::filesystem::remove_all(data);
    Files::SetDataPath(data);
    Prefs::Load();
    Ui::SetScreenSize(1280, 720);
    Audio::SetMixUnheard(false);  // as the headless game: nobody hears these frames
    if (!Layers::LoadProjectSettings(error) || !Physics::LoadProjectSettings(error) ||
        !SceneLoader::LoadBuildList(error) || !Input::LoadTable(Input::kDefaultTable, error))
        return false;
    if (!SceneLoader::LoadNow("Boot", error)) return false;
    Engine::Step(Engine::kHeadlessFrame);
    if (autoplay) AutoPlayer::Launch();
    LevelselectionManager::currentLevel = LevelselectionManager::LevelOfScene(scene);
    return SceneLoader::LoadNow(scene, error);
}
