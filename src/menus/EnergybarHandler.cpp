/*
 * Draws the energy bars held in the progress record and handles the two ways of getting more. A
 * purchase changes the record, saves it and then redraws, while the advert route only marks the
 * request and leaves the rest to RewardedAdsController. The cells change at once, but the buttons
 * are refreshed by a delayed call.
 */
#include "menus/EnergybarHandler.h"

#include "ads/DisplayAdsController.h"
#include "ads/RewardedAdsController.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/OffersManager.h"
#include "platform/ui/Ui.h"

NF_REGISTER(EnergybarHandler)

void EnergybarHandler::Describe(TypeBuilder<EnergybarHandler>& t) {
    using E = EnergybarHandler;
    t.Field("EnergyCells", &E::EnergyCells)
        .Field("EnergyCellsPanel", &E::EnergyCellsPanel)
        .Field("TimeRemainingText", &E::TimeRemainingText)
        .Field("watchAdButton", &E::watchAdButton)
        .Field("buyWithPlatinumButton", &E::buyWithPlatinumButton)
        .Field("messageText", &E::messageText)
        .Op("UpdateAllEnergy", &E::UpdateAllEnergy)
        .Op("RefreshButtons", &E::RefreshButtons)
        .Op("ShowAdToGetEnergy", &E::ShowAdToGetEnergy)
        .Op("BuyEnergyWithPlatinum", &E::BuyEnergyWithPlatinum);
}

void EnergybarHandler::UpdateAllEnergy() {
    int bars = SingltonClass::Instance ? SingltonClass::Instance->gameData.energyBars : 0;
    // Cell i is lit while i is below the bar count: 3 bars light cells 0, 1 and 2 in both rows.
    // Without game data the count is 0 and every cell goes dark; empty references are skipped.
    for (auto* row : {&EnergyCells, &EnergyCellsPanel})
        for (std::size_t i = 0; i < row->size(); ++i)
            if (SceneObject* cell = (*row)[i].get()) cell->SetActive(static_cast<int>(i) < bars);
    // A delayed call ends with the layer, so a refresh that comes after it was closed is dropped.
    Invoke("RefreshButtons", 2);
}

void EnergybarHandler::RefreshButtons() {
    const GameData* g = SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr;
    // False when there is no game data, which also keeps the platinum test below from reading
    // through a null pointer.
    const bool roomForMore = g && g->energyBars < kFullBar;
    if (Button* b = watchAdButton.get()) b->SetInteractable(roomForMore);
    if (Button* b = buyWithPlatinumButton.get()) b->SetInteractable(roomForMore && g->platinumCoin > 0);
}

void EnergybarHandler::ShowAdToGetEnergy() {
    auto* rewarded = RewardedAdsController::instance;
    if (!rewarded) return;
    // Set before the advert is shown, so the controller already knows which request it serves.
    rewarded->currentAdCall = RewardedAdsController::AdCalling::energyRefill;
    if (DisplayAdsController::MemoryOK()) rewarded->ShowRewardedAd();
}

void EnergybarHandler::BuyEnergyWithPlatinum() {
    if (!SingltonClass::Instance) return;
    GameData& g = SingltonClass::Instance->gameData;
    // Checked at the press too, because the buttons are refreshed late and may lag behind the
    // balance.
    if (g.platinumCoin <= 0) {
        if (Text* t = messageText.get()) t->SetText("Not enough platinum: an energy bar costs 1, you have 0.");
        return;
    }
    g.platinumCoin -= 1;
    RecordRanges::Grant(g.energyBars, 1);
    // Saved after both changes, so the stored record never has the platinum taken without the bar
    // granted.
    SaveLoadManager::SaveGameData(g);
    if (Text* t = messageText.get()) t->SetText("+1 ENERGY BAR");
    if (OffersManager* offers = OffersManager::instance) offers->UpdateCurrency();
    UpdateAllEnergy();
}
