#pragma once
// The game's icon set, drawn in code as vector shapes and rasterised (anti-aliased, white on clear
// so an Image's colour tints it) into one shared atlas texture, so a screen of icons draws as one
// batch. Images name an icon by the asset path "icons/NAME" ("icons/fire"); an icon takes its cell
// the first time it is asked for and is rasterised when the atlas's pixels are first read (a
// renderer binding it, or atlas()), so a game that draws nothing never rasterises one. Names: the touch controls' parts ("button", "stick-base",
// "stick-knob"), the actions ("fire", "aim", "jump", "crouch", "reload", "grenade", "molotov",
// "medkit", "interact", "pause"), the weapons ("rifle", "pistol", "knife", "shotgun", "sniper"),
// the ally commands ("follow", "hold", "attack"), the HUD's "health" and "ammo", the scope's
// full-screen "scope-view", the kill pop-up's "skull" and "flare", the rewarded advert's "video",
// the menus' "coin" and the rank insignia "rank0" to "rank9" (chevrons, then stars).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiSprite.h"

class HudIcons {
public:
    static constexpr int kCell = 128;  // texels per icon, each way
    static const std::vector<std::string_view>& Names();
    // The icon as a sprite on the shared atlas; null with `error` for an unknown name.
    static std::shared_ptr<Sprite> Get(std::string_view name, std::string& error);
    static std::shared_ptr<Texture2D> atlas();
};
