// Model files (.glb), read as the asset loader reads them.
#include "FuzzScratch.h"
#include "platform/render/GlbReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Get();
    std::string error;
    GlbReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), "models/fuzz.glb", error);
    return 0;
}
