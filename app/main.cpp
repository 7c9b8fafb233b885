// Ninefold: command line, start-up and the frame loop.
#include <chrono>
#include <cstdio>
#include <thread>

#include "Options.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"

namespace {
bool StartUp(const Options& o) {
    Files::SetDataPath(o.dataDir.empty() ? Files::DefaultDataPath() : std::filesystem::path(o.dataDir));
    if (!o.assetsDir.empty()) Assets::SetRoot(o.assetsDir);
    Prefs::Load();
    std::string error;
    if (!Layers::LoadProjectSettings(error) || !Physics::LoadProjectSettings(error) ||
        !SceneLoader::LoadBuildList(error) || !Input::LoadTable(Input::kDefaultTable, error)) {
        Log::Error(error);
        return false;
    }
    if (!o.inputFile.empty() && !Input::LoadScript(o.inputFile, error)) {
        Log::Error(error);
        return false;
    }
    if (!o.scene.empty() && SceneLoader::BuildIndexOf(o.scene) < 0) {
        Log::Error("Scene '" + o.scene + "' is not in the build list");
        return false;
    }
    // The boot scene creates the long-lived holders before anything else runs.
    if (!SceneLoader::LoadNow(SceneLoader::BuildList().front(), error)) {
        Log::Error(error);
        return false;
    }
    Engine::Step(Engine::kHeadlessFrame);
    if (!o.scene.empty() && !SceneLoader::LoadNow(o.scene, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

void Run(const Options& o) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!Engine::quitRequested()) {
        if (o.seconds && Time::unscaledTimeAsDouble() + 1e-9 >= *o.seconds) break;
        Engine::Step(Engine::kHeadlessFrame);
        if (!o.headless) {
            // No window yet: pace frames to real time so the game runs at its own speed.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
}

bool WriteDump(const std::string& path) {
    std::string text = SceneLoader::DumpState().dump(2);
    if (!Files::WriteAtomic(path, text)) {
        Log::Error("Cannot write the dump " + path);
        return false;
    }
    return true;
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
    if (!StartUp(*options)) {
        Engine::Reset();
        return 1;
    }
    Run(*options);
    bool ok = options->dumpFile.empty() || WriteDump(options->dumpFile);
    Engine::Reset();
    return ok ? 0 : 1;
}
