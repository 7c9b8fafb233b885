#include "menus/EnergybarHandler.h"

#include "data/SingltonClass.h"
#include "platform/ui/Ui.h"

NF_REGISTER(EnergybarHandler)

void EnergybarHandler::Describe(TypeBuilder<EnergybarHandler>& t) {
    t.Field("EnergyCells", &EnergybarHandler::EnergyCells)
        .Field("EnergyCellsPanel", &EnergybarHandler::EnergyCellsPanel)
        .Field("watchAdButton", &EnergybarHandler::watchAdButton)
        .Field("buyWithPlatinumButton", &EnergybarHandler::buyWithPlatinumButton)
        .Op("UpdateAllEnergy", &EnergybarHandler::UpdateAllEnergy)
        .Op("RefreshButtons", &EnergybarHandler::RefreshButtons);
}

void EnergybarHandler::UpdateAllEnergy() {
    int bars = SingltonClass::Instance ? SingltonClass::Instance->gameData.energyBars : 0;
    for (auto* row : {&EnergyCells, &EnergyCellsPanel})
        for (std::size_t i = 0; i < row->size(); ++i)
            if (SceneObject* cell = (*row)[i].get()) cell->SetActive(static_cast<int>(i) < bars);
    // A delayed call ends with the layer, so a refresh that comes after it was closed is dropped.
    Invoke("RefreshButtons", 2);
}

void EnergybarHandler::RefreshButtons() {
    const GameData* g = SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr;
    const bool roomForMore = g && g->energyBars < 10;
    if (Button* b = watchAdButton.get()) b->SetInteractable(roomForMore);
    if (Button* b = buyWithPlatinumButton.get()) b->SetInteractable(roomForMore && g->platinumCoin > 0);
}
