// The save record reader: the input is the bytes of a save file, read (and repaired to its ranges) as
// both records.
#include "FuzzScratch.h"
#include "data/SaveLoadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Get();
    std::span<const std::uint8_t> bytes(data, size);
    SaveLoadManager::ReadGameData(bytes, "SavedGameData");
    SaveLoadManager::ReadProfileData(bytes, "ProfileGameData");
    return 0;
}
