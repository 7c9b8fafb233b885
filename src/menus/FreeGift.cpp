/*
 * Turns a press on a gift into a request for a rewarded advert and shows the consumable counts.
 * The four Get methods differ only in the reward kind and the image they pass to Ask, which stores
 * the kind in the shared ads controller, sets the particles' parent, then shows the advert.
 * Nothing is granted here, and UpdateCounts has to run again before a changed count is seen.
 */
#include "menus/FreeGift.h"

#include "ads/DisplayAdsController.h"
#include "ads/RewardedAdsController.h"
#include "data/SingltonClass.h"
#include "menus/OffersManager.h"
#include "platform/ui/Ui.h"

NF_REGISTER(FreeGift)

void FreeGift::Describe(TypeBuilder<FreeGift>& t) {
    using F = FreeGift;
    t.Field("freeGoldImg", &F::freeGoldImg)
        .Field("adrenalineImg", &F::adrenalineImg)
        .Field("grenadeImg", &F::grenadeImg)
        .Field("molotovImg", &F::molotovImg)
        .Field("firebottleText", &F::firebottleText)
        .Field("grenadeText", &F::grenadeText)
        .Field("adernalineText", &F::adernalineText)
        .Op("GetCoins", &F::GetCoins)
        .Op("GetAdernaline", &F::GetAdernaline)
        .Op("GetGrenades", &F::GetGrenades)
        .Op("GetMoltovs", &F::GetMoltovs)
        .Op("UpdateCounts", &F::UpdateCounts);
}

using Kind = RewardedAdsController::AdCalling;

void FreeGift::GetCoins() { Ask(static_cast<int>(Kind::freeGold), freeGoldImg); }
void FreeGift::GetAdernaline() { Ask(static_cast<int>(Kind::adernaline), adrenalineImg); }
void FreeGift::GetGrenades() { Ask(static_cast<int>(Kind::grenades), grenadeImg); }
void FreeGift::GetMoltovs() { Ask(static_cast<int>(Kind::moltovs), molotovImg); }

// The kind travels as an int because the header does not include the ads controller that declares
// the enum; Ask casts it back.
void FreeGift::Ask(int kind, const Ref<RectTransform>& anchor) {
    RewardedAdsController* rewarded = RewardedAdsController::instance;
    DisplayAdsController* display = DisplayAdsController::instance;
    if (rewarded) rewarded->currentAdCall = static_cast<Kind>(kind);
    // Without internet the request ends here, with the kind already stored but the particle parent
    // untouched.
    if (!display || !display->haveinternet) return;
    if (OffersManager* offers = OffersManager::instance) offers->SetParticleParentTransform(anchor.get());
    if (rewarded && display->memeory_OK) rewarded->ShowRewardedAd();
}

void FreeGift::UpdateCounts() {
    if (!SingltonClass::Instance) return;
    const GameData& g = SingltonClass::Instance->gameData;
    if (Text* t = firebottleText.get()) t->SetText(std::to_string(g.fireBottle));
    if (Text* t = grenadeText.get()) t->SetText(std::to_string(g.grenade));
    // This label shows medKits, whatever its name says.
    if (Text* t = adernalineText.get()) t->SetText(std::to_string(g.medKits));
}
