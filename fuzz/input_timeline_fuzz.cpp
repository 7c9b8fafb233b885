// Scripted input timelines, checked against the shipped input table.
#include "FuzzScratch.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& scratch = FuzzScratch::Get();
    // Loaded on the first input and kept for the later ones. It comes after FuzzScratch::Get,
    // which sets the asset root. A missing table aborts, since no input could be checked without
    // it.
    static const InputTable table = [] {
        std::string error;
        auto t = InputTable::Load("input", error);
        if (!t) {
            Log::Error(error);
            std::abort();
        }
        return *t;
    }();
    std::string path = scratch.Write(scratch.data / "timeline.json", data, size);
    std::string error;
    InputScript::Load(path, table, error);
    return 0;
}
