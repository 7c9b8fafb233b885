/*
 * Copies the two currency balances from the game data into the labels, at the start and whenever
 * updateAmount is called.
 */
#include "menus/CurrencyBarHandler.h"

#include "data/SingltonClass.h"
#include "platform/ui/Ui.h"

NF_REGISTER(CurrencyBarHandler)

void CurrencyBarHandler::Describe(TypeBuilder<CurrencyBarHandler>& t) {
    t.Field("PlatinumText", &CurrencyBarHandler::PlatinumText)
        .Field("GoldText", &CurrencyBarHandler::GoldText)
        .Op("updateAmount", &CurrencyBarHandler::updateAmount);
}

void CurrencyBarHandler::Awake() {
    // A later bar does not take over while the first one is registered.
    if (!instance) instance = this;
}

void CurrencyBarHandler::OnDestroy() {
    // Only the registered bar clears the pointer, so destroying another one leaves the first
    // reachable.
    if (instance == this) instance = nullptr;
}

// Missing labels or record are skipped: a refresh never stops the grant that asked for it.
void CurrencyBarHandler::updateAmount() {
    if (!SingltonClass::Instance) return;
    const GameData& g = SingltonClass::Instance->gameData;
    if (Text* t = PlatinumText.get()) t->SetText(std::to_string(g.platinumCoin));
    if (Text* t = GoldText.get()) t->SetText(std::to_string(g.goldCoins));
}
