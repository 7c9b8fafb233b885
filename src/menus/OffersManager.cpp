#include "menus/OffersManager.h"

#include "ads/DisplayAdsController.h"
#include "ads/RewardedAdsController.h"
#include "data/SingltonClass.h"
#include "platform/ui/Ui.h"

NF_REGISTER(OffersManager)

void OffersManager::Describe(TypeBuilder<OffersManager>& t) {
    using O = OffersManager;
    t.Field("topLine", &O::topLine)
        .Field("goldText", &O::goldText)
        .Field("platinumText", &O::platinumText)
        .Field("notEnoughEnergyPanel", &O::notEnoughEnergyPanel)
        .Field("energyPanel", &O::energyPanel)
        .Field("offersPanel", &O::offersPanel)
        .Field("reasonText", &O::reasonText)
        .Field("sniperPanel", &O::sniperPanel)
        .Field("freeGift", &O::freeGift)
        .Field("achievementPanel", &O::achievementPanel)
        .Field("particles", &O::particles)
        .Field("lastParticleParent", &O::lastParticleParent)
        .State("giveXp", &O::giveXp)
        .Op("UpdateCurrency", &O::UpdateCurrency)
        .Op("ShowOfferData", static_cast<void (O::*)()>(&O::ShowOfferData))
        .Op("ShowOfferDataFromMainmenu", &O::ShowOfferDataFromMainmenu)
        .Op("ShowAchievementPanel", &O::ShowAchievementPanel)
        .Op("HideData", &O::HideData)
        .Op("GetFreeGold", &O::GetFreeGold)
        .Op("GetFreePlatinum", &O::GetFreePlatinum)
        .Op("GetEnergyWithAd", &O::GetEnergyWithAd)
        .Op("ShowGoldParticles", &O::ShowGoldParticles)
        .Op("ShowPlatinumParticles", &O::ShowPlatinumParticles);
}

void OffersManager::Awake() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void OffersManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void OffersManager::UpdateCurrency() {
    if (!SingltonClass::Instance) return;
    const GameData& g = SingltonClass::Instance->gameData;
    if (Text* t = goldText.get()) t->SetText(std::to_string(g.goldCoins));
    if (Text* t = platinumText.get()) t->SetText(std::to_string(g.platinumCoin));
}

void OffersManager::ShowOfferData() { ShowOfferData(""); }

void OffersManager::ShowOfferData(const std::string& reason) {
    if (Text* t = reasonText.get()) t->SetText(reason);
    UpdateCurrency();
    if (offersPanel) offersPanel->SetActive(true);
}

void OffersManager::ShowAchievementPanel() {
    if (achievementPanel) achievementPanel->SetActive(true);
}

void OffersManager::HideData() {
    for (auto* panel : {&offersPanel, &notEnoughEnergyPanel, &energyPanel, &sniperPanel, &freeGift, &achievementPanel})
        if (*panel) (*panel)->SetActive(false);
}

// Each particle object carries a DisableObject, so showing it is all a grant has to do.
void OffersManager::ShowParticles(int i) {
    if (i < 0 || i >= static_cast<int>(particles.size()) || !particles[i]) return;
    particles[i]->SetActive(false);
    particles[i]->SetActive(true);
}

namespace {
void ShowRewarded(RewardedAdsController::AdCalling kind) {
    auto* rewarded = RewardedAdsController::instance;
    if (!rewarded || !DisplayAdsController::MemoryOK()) return;
    rewarded->currentAdCall = kind;
    rewarded->ShowRewardedAd();
}
}  // namespace

void OffersManager::GetFreeGold() { ShowRewarded(RewardedAdsController::AdCalling::freeGold); }
void OffersManager::GetFreePlatinum() { ShowRewarded(RewardedAdsController::AdCalling::freePlatinum); }
void OffersManager::GetEnergyWithAd() { ShowRewarded(RewardedAdsController::AdCalling::energyRefill); }
