#pragma once
// One picture per skin option of a weapon, for the loadout's buttons and slots. A record.
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiSprite.h"

struct WeaponSprites {
    std::vector<AssetRef<Sprite>> sprites;
    static void Describe(TypeBuilder<WeaponSprites>& t);
};
