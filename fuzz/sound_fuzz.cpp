// Sound files, read as the asset loader reads them.
#include "FuzzScratch.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Get();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    AudioClip::FromWav(bytes, "sounds/fuzz.wav", error);
    return 0;
}
