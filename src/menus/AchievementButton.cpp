/*
 * Shows one achievement's reward and claim state, and pays that reward into the progress record.
 * The row keeps no state of its own: ShowState and ClaimReward both look up the record by
 * achievemnetNo, and a claim changes the record, redraws the row, saves, then updates the currency
 * display and plays the effects.
 */
#include "menus/AchievementButton.h"

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/OffersManager.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Ui.h"

NF_REGISTER(AchievementButton)

void AchievementButton::Describe(TypeBuilder<AchievementButton>& t) {
    using A = AchievementButton;
    t.Field("achievemnetNo", &A::achievemnetNo)
        .Field("platinumReward", &A::platinumReward)
        .Field("goldreward", &A::goldreward)
        .Field("platinumText", &A::platinumText)
        .Field("goldText", &A::goldText)
        .Field("description", &A::description)
        .Field("claimButton", &A::claimButton)
        .Field("claimedImage", &A::claimedImage)
        .Field("fillBar", &A::fillBar)
        .Field("achievementName", &A::achievementName)
        .Field("highlight", &A::highlight)
        .Op("ClaimReward", &A::ClaimReward)
        .Op("ShowState", &A::ShowState);
}

namespace {
// Null when there is no game data yet or the index is outside the list. The pointer leads into the
// record's own list, so writes through it change the game data; don't hold it across a change of
// the list's size.
AchievementData* Record(int i) {
    if (!SingltonClass::Instance) return nullptr;
    auto& list = SingltonClass::Instance->gameData.achievements;
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(i)];
}
}  // namespace

void AchievementButton::Start() {
    if (Text* t = platinumText.get()) t->SetText(std::to_string(platinumReward));
    if (Text* t = goldText.get()) t->SetText(std::to_string(goldreward));
}

void AchievementButton::ShowState() {
    const AchievementData* a = Record(achievemnetNo);
    const bool claimed = a && a->claimed;
    // With no record both flags are false, so the button stays visible but cannot be pressed.
    const bool claimable = a && a->unlocked && !claimed;
    if (Button* b = claimButton.get()) {
        b->gameObject().SetActive(!claimed);
        b->SetInteractable(claimable);
    }
    if (claimedImage) claimedImage->SetActive(claimed);
    if (highlight) highlight->SetActive(claimable);
}

void AchievementButton::ClaimReward() {
    AchievementData* a = Record(achievemnetNo);
    // Checked again here whatever the button shows, so a second press pays nothing.
    if (!a || !a->unlocked || a->claimed) return;
    // Instance needs no test of its own: Record returned an entry, which it does only when
    // Instance exists.
    GameData& g = SingltonClass::Instance->gameData;
    RecordRanges::Grant(g.goldCoins, goldreward);
    RecordRanges::Grant(g.totalGoldCoins, goldreward);
    RecordRanges::Grant(g.platinumCoin, platinumReward);
    // Set before ShowState and the save, since the row is drawn from this flag and the saved
    // record must hold the payment and the claim together.
    a->claimed = true;
    ShowState();
    SaveLoadManager::SaveGameData(g);
    if (OffersManager* offers = OffersManager::instance) {
        offers->UpdateCurrency();
        if (goldreward > 0) offers->ShowGoldParticles(goldText ? goldText->rectTransform() : nullptr);
        if (platinumReward > 0) offers->ShowPlatinumParticles(platinumText ? platinumText->rectTransform() : nullptr);
    }
    if (AudioSource* s = gameObject().GetComponentInParent<AudioSource>()) s->Play();
}
