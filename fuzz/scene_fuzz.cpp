// Scene files: the input is built as a scene (dormant: fields are read and references resolved, but
// nothing wakes). Shipped templates and other assets it names load as in the game.
#include "FuzzScratch.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& scratch = FuzzScratch::Get();
    scratch.Write("scenes/Fuzz.json", data, size);
    Assets::ClearAllCaches();  // each input reads every file again, so a crash replays on its own
    std::string error;
    if (Scene* s = SceneLoader::Build("Fuzz", error)) SceneManager::UnloadScene(s);
    Engine::Reset();
    return 0;
}
