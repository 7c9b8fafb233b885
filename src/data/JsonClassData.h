#pragma once
// Holds the parsed weapon and scope catalogue for the scene it is placed in.
#include <optional>
#include <vector>

#include "data/JsonData.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"

class JsonClassData : public Component {
public:
    static inline JsonClassData* instance = nullptr;
    AssetRef<TextAsset> testjson;
    JsonData gameJsonData;

    // The compatible scopes of weapon `weaponID` of type rifle 0, shotgun 1, sniper 2 or pistol 3;
    // none for another type or an id outside the catalogue.
    std::optional<std::vector<int>> GetCompatibleScopes(int weaponType, int weaponID) const;
    // The catalogue entry of a weapon by type (as above) and position; null outside the catalogue.
    const WeaponData* GetWeapon(int weaponType, int weaponID) const;

    static void Describe(TypeBuilder<JsonClassData>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
