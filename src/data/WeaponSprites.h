#pragma once
// One picture per skin option of a weapon, for the loadout's buttons and slots. A record.
#include <vector>

#include "platform/Assets.h"
#include "platform/Reflect.h"
#include "platform/UiSprite.h"

struct WeaponSprites {
    std::vector<AssetRef<Sprite>> sprites;
    static void Describe(TypeBuilder<WeaponSprites>& t);
};
