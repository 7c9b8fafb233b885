// Ninefold: command line, start-up and the frame loop.
#include <chrono>
#include <cstdio>
#include <thread>

#include "Options.h"
#include "data/SingltonClass.h"
#include "menus/LevelselectionManager.h"
#include "mission/AutoPlayer.h"
#include "mission/bot/CampaignDriver.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/FramePacer.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {
bool LoadSettings(const Options& o, std::string& error) {
    if (!Layers::LoadProjectSettings(error) || !Physics::LoadProjectSettings(error) ||
        !SceneLoader::LoadBuildList(error) || !Input::LoadTable(Input::kDefaultTable, error))
        return false;
    if (!o.inputFile.empty() && !Input::LoadScript(o.inputFile, error)) return false;
    if (!o.scene.empty() && SceneLoader::BuildIndexOf(o.scene) < 0) {
        error = "Scene '" + o.scene + "' is not in the build list; the scenes are:";
        for (const std::string& name : SceneLoader::BuildList()) error += " " + name;
        return false;
    }
    return true;
}

// The window when one is wanted and can be had; a run without a display goes on headless.
bool OpenWindow(const Options& o) {
    if (o.headless) return false;
    std::string error;
    if (!Window::Open(o.width, o.height, "Ninefold", error)) {
        Log::Error("No window (" + error + "); running headless");
        return false;
    }
    // Touch mode (the default) lets the mouse act as a finger on the on-screen controls.
    Window::SetMouseDrivesPointer(Prefs::GetInt("PCMode") != 1);
    return true;
}

// "out.json" -> "out.level2.json"
std::string LevelDumpPath(const std::string& dump, int level) {
    const std::filesystem::path p(dump);
    return (p.parent_path() / (p.stem().string() + ".level" + std::to_string(level) + p.extension().string())).string();
}

CampaignDriver* campaign = nullptr;

void LaunchCampaign(const Options& o, AutoPlayer& bot) {
    campaign = CampaignDriver::Launch(bot);
    campaign->lastLevel = o.campaignLevels;
    if (o.dumpFile.empty()) return;
    campaign->onLevel = [dump = o.dumpFile](const CampaignDriver::LevelRun& run) {
        const std::string path = LevelDumpPath(dump, run.level);
        if (!Files::WriteAtomic(path, SceneLoader::DumpState().dump(2))) Log::Error("Cannot write the dump " + path);
    };
}

bool StartUp(const Options& o) {
    Files::SetDataPath(o.dataDir.empty() ? Files::DefaultDataPath() : std::filesystem::path(o.dataDir));
    NavMesh::SetBakeFolder(Files::persistentDataPath() + "/navmesh");
    if (!o.assetsDir.empty()) Assets::SetRoot(o.assetsDir);
    Prefs::Load();
    Device::SetScreenSize(o.width, o.height);
    Ui::SetScreenSize(o.width, o.height);
    std::string error;
    if (!LoadSettings(o, error)) {
        Log::Error(error);
        return false;
    }
    // The boot scene creates the long-lived holders before anything else runs.
    if (!SceneLoader::LoadNow(SceneLoader::BuildList().front(), error)) {
        Log::Error(error);
        return false;
    }
    Engine::Step(Engine::kHeadlessFrame);
    // An explicit --quality wins over the one the boot scene picked from the device's memory.
    if (o.quality) {
        Device::SetQualityLevel(*o.quality);
        if (SingltonClass::Instance) SingltonClass::Instance->profileData.qualityLevel = Device::GetQualityLevel();
    }
    if (BotProfile profile; o.autoplay && BotProfile::Named(o.autoplayProfile, profile)) {
        AutoPlayer* bot = AutoPlayer::Launch(profile);
        if (o.campaign) LaunchCampaign(o, *bot);
    }
    if (int level = LevelselectionManager::LevelOfScene(o.scene)) LevelselectionManager::currentLevel = level;
    if (!o.scene.empty() && !SceneLoader::LoadNow(o.scene, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

void Run(const Options& o, bool windowed) {
    using Clock = FramePacer::Clock;
    auto last = Clock::now();
    FramePacer pacer;
    while (!Engine::quitRequested()) {
        if (o.seconds && Time::unscaledTimeAsDouble() + 1e-9 >= *o.seconds) break;
        if (!windowed) {
            Engine::Step(Engine::kHeadlessFrame);
            Renderer::Current().RenderFrame();  // the null renderer: keeps visibility and UI picking current
            continue;
        }
        Window::PumpEvents();
        auto now = Clock::now();
        Engine::Step(std::chrono::duration<double>(now - last).count());
        last = now;
        Renderer::Current().RenderFrame();
        std::this_thread::sleep_until(pacer.Next(now, Device::targetFrameInterval()));
    }
}

bool WriteOutputs(const Options& o) {
    bool ok = true;
    std::string error;
    if (!o.screenshotFile.empty() && !Renderer::Current().Screenshot(o.screenshotFile, error)) {
        Log::Error(error);
        ok = false;
    }
    if (!o.dumpFile.empty() && !Files::WriteAtomic(o.dumpFile, SceneLoader::DumpState().dump(2))) {
        Log::Error("Cannot write the dump " + o.dumpFile);
        ok = false;
    }
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "ninefold: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options->quality) Device::SetQualityLevel(*options->quality);
    bool windowed = OpenWindow(*options);
    // Sound starts before the first frame, so time in a captured WAV is game-clock time.
    Audio::Open(windowed);
    if (!options->audioOut.empty()) Audio::SetCaptureFile(options->audioOut);
    Audio::SetMixUnheard(false);  // nothing here reads a mix that is neither played nor recorded
    bool ok = StartUp(*options);
    if (ok) {
        Run(*options, windowed);
        ok = WriteOutputs(*options);
        // A campaign that lost a level or stuck on a screen is a failed run.
        if (campaign && campaign->failed()) ok = false;
    }
    Audio::Close();
    Engine::Reset();
    if (windowed) Window::Close();
    return ok ? 0 : 1;
}
