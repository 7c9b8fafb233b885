#pragma once
// The profile card on the main menu: avatar, name, rank and the experience towards the next rank.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/Assets.h"
#include "platform/ui/UiSprite.h"

class Image;
class Text;

class MainMenu : public Component {
public:
    std::vector<Ref<SceneObject>> playerAvatars;
    Ref<Text> playerName;
    Ref<Image> rankImage;
    Ref<Image> rankFilBar;
    // One icon per rank; the profile screen's list when it is in the scene.
    std::vector<AssetRef<Sprite>> rankSprites;
    Ref<Text> rankText;
    Ref<Text> xpText;

    void ShowCard();
    static void Describe(TypeBuilder<MainMenu>& t);

protected:
    void OnEnable() override;
    void Start() override;
};
