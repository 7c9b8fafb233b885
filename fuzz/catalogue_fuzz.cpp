// The weapon and scope catalogue, read as the game reads it.
#include "FuzzScratch.h"
#include "data/JsonData.h"
#include "platform/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Get();
    JsonData catalogue;
    std::string error;
    Json::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), catalogue, error,
                   "data/WeaponCatalogue.json");
    return 0;
}
