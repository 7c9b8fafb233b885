// The save record reader: the input is a save file, read as both records.
#include "FuzzScratch.h"
#include "data/SaveLoadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& scratch = FuzzScratch::Get();
    scratch.Write(SaveLoadManager::GamePath(), data, size);
    scratch.Write(SaveLoadManager::ProfilePath(), data, size);
    SaveLoadManager::LoadGameData();
    SaveLoadManager::LoadProfileData();
    return 0;
}
