/*
 * Awake publishes this component as the shared instance and parses the catalogue text into
 * gameJsonData; the lookups then read from that. Problems are logged, not raised, and the instance
 * stays set after them, so lookups must run after Awake and be ready for null.
 */
#include "data/JsonClassData.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

NF_REGISTER(JsonClassData)

void JsonClassData::Describe(TypeBuilder<JsonClassData>& t) {
    t.Field("testjson", &JsonClassData::testjson).State("gameJsonData", &JsonClassData::gameJsonData);
}

void JsonClassData::Awake() {
    instance = this;
    if (!testjson) {
        Log::Error("JsonClassData has no catalogue text");
        return;
    }
    std::string error;
    if (!Json::FromJson(testjson->text, gameJsonData, error, Assets::FullPath(testjson->path))) Log::Error(error);
}

void JsonClassData::OnDestroy() {
    // If another component has since taken over as the instance, destroying this one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

const WeaponData* JsonClassData::GetWeapon(int weaponType, int weaponID) const {
    const std::vector<WeaponData>* list = nullptr;
    switch (weaponType) {
        case 0: list = &gameJsonData.riffle; break;
        case 1: list = &gameJsonData.shotGun; break;
        case 2: list = &gameJsonData.sniper; break;
        case 3: list = &gameJsonData.pistol; break;
        default: return nullptr;
    }
    if (weaponID < 0 || weaponID >= static_cast<int>(list->size())) return nullptr;
    // Points into the catalogue's own list, so it holds only while that list is unchanged.
    return &(*list)[static_cast<std::size_t>(weaponID)];
}

std::optional<std::vector<int>> JsonClassData::GetCompatibleScopes(int weaponType, int weaponID) const {
    const WeaponData* w = GetWeapon(weaponType, weaponID);
    // No value means an unknown weapon; a known weapon without scopes gives an empty list.
    if (!w) return std::nullopt;
    return w->compatibleScope;
}
