#pragma once
// The shop's presentation of one weapon: its name, skin names and materials, lock picture, model and
// the attachment models of each muzzle and magazine level. A record, authored in the shop's weapon lists.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

struct WeaponObject {
    std::string weaponName;
    std::vector<std::string> skinNames;
    Ref<SceneObject> lockImage;
    Ref<SceneObject> weapon;
    std::vector<Material> skin;
    std::vector<Ref<SceneObject>> muzzle;
    std::vector<Ref<SceneObject>> magzine;

    static void Describe(TypeBuilder<WeaponObject>& t);
};
