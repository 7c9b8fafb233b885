#include "menus/OffersManager.h"

NF_REGISTER(OffersManager)

void OffersManager::Describe(TypeBuilder<OffersManager>& t) {
    t.Field("topLine", &OffersManager::topLine)
        .Field("notEnoughEnergyPanel", &OffersManager::notEnoughEnergyPanel)
        .Field("energyPanel", &OffersManager::energyPanel)
        .State("giveXp", &OffersManager::giveXp);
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
