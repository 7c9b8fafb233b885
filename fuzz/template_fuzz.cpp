// Template files: the input is loaded as a template, which builds it once in a scratch scene.
#include "FuzzScratch.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& scratch = FuzzScratch::Get();
    scratch.Write("templates/Fuzz.json", data, size);
    Assets::ClearAllCaches();
    std::string error;
    Assets::Load<Template>("templates/Fuzz", error);
    Assets::ClearAllCaches();
    Engine::Reset();
    return 0;
}
