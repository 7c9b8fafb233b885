#pragma once
// The profile screen: the player's name (renamed here), rank title and icon, the ladder of ten ranks
// with the experience each needs, and the avatar choice.
#include <string>
#include <string_view>
#include <vector>

#include "data/RankButton.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSprite.h"

class AudioSource;
class Image;
class InputField;
class Text;

class PlayerProfile : public Component {
public:
    static constexpr int kXpPerRank = 320;
    static constexpr int kTopRank = 9;
    // Characters a name may keep; longer names are cut, not refused.
    static constexpr std::size_t kMaxNameLength = 16;
    Ref<SceneObject> statsPanel;
    Ref<InputField> playerName;
    Ref<Text> titleText;
    Ref<Image> titleImage;
    Ref<SceneObject> avatarPanel;
    std::vector<Ref<SceneObject>> playerAvatarSprites;
    Ref<SceneObject> ranksPanel;
    std::vector<RankButton> rankButtons;
    std::vector<AssetRef<Sprite>> rankSprites;
    std::vector<std::string> rankNames;
    Ref<AudioSource> playerProfileSound;
    Ref<SceneObject> active2dObject;

    void PlayerNameChange();
    void ChangeAvatar(int i);
    void ShowPanel(SceneObject* panel);
    void BackButton();
    // Rank 0 to 9 for an amount of experience.
    static int RankOf(int xp);
    // What a typed name is stored as: printable characters the font has, no markup brackets, spaces
    // trimmed and runs of them made one, at most kMaxNameLength characters; nothing left: "Player".
    static std::string SanitiseName(std::string_view typed);

    static void Describe(TypeBuilder<PlayerProfile>& t);

protected:
    void OnEnable() override;

private:
    void ShowRanks();
    void ShowAvatar(int i);
};
