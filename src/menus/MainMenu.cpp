/*
 * Fills the profile card from the shared SingltonClass data. Start writes the experience text
 * once, while ShowCard runs 0.2 seconds after each enabling and sets the rest. Both do nothing
 * when the data object is missing.
 */
#include "menus/MainMenu.h"

#include <string>

#include "data/SingltonClass.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(MainMenu)

void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
    using M = MainMenu;
    t.Field("playerAvatars", &M::playerAvatars)
        .Field("playerName", &M::playerName)
        .Field("rankImage", &M::rankImage)
        .Field("rankFilBar", &M::rankFilBar)
        .Field("rankSprites", &M::rankSprites)
        .Field("rankText", &M::rankText)
        .Field("xpText", &M::xpText)
        .Op("ShowCard", &M::ShowCard);
}

void MainMenu::Start() {
    if (!SingltonClass::Instance || !xpText) return;
    const auto& s = *SingltonClass::Instance;
    // Each rank spans 320 points and the second number is the end of the current one: stored rank
    // 2 with 700 points shows 700/960.
    xpText->SetText(std::to_string(s.gameData.xp) + "/" + std::to_string(s.profileData.playerRank * 320 + 320));
}

void MainMenu::OnEnable() {
    // Switching off and on again quickly must leave one pending call, not two.
    CancelInvoke("ShowCard");
    Invoke("ShowCard", 0.2f);
}

void MainMenu::ShowCard() {
    if (!SingltonClass::Instance) return;
    const GameData& g = SingltonClass::Instance->gameData;
    const ProfileData& p = SingltonClass::Instance->profileData;
    // An avatar number outside the list matches no entry, so every avatar is switched off.
    for (int i = 0; i < static_cast<int>(playerAvatars.size()); ++i)
        if (playerAvatars[i]) playerAvatars[i]->SetActive(i == p.playerAvatar);
    if (playerName) playerName->SetText(p.playerName);
    if (rankText) rankText->SetText(p.rankName + "  (rank " + std::to_string(p.playerRank + 1) + ")");
    if (rankImage && p.playerRank >= 0 && p.playerRank < static_cast<int>(rankSprites.size()))
        rankImage->sprite = rankSprites[p.playerRank];
    if (Image* bar = rankFilBar.get()) {
        // The remainder is the progress inside a rank: 700 % 320 = 60 fills 0.1875 of the bar.
        // From stored rank 9 on, the bar is full whatever the experience.
        const float to = p.playerRank >= 9 ? 1.0f : static_cast<float>(g.xp % 320) / 320.0f;
        Tween::Float(bar, bar->fillAmount, to, 0.5f, [bar](float v) { bar->fillAmount = v; });
    }
}
