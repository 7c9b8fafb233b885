#pragma once
// The energy cells of the top bar and of the energy panel, on the offers layer's object.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Button;

class EnergybarHandler : public Component {
public:
    std::vector<Ref<SceneObject>> EnergyCells;
    std::vector<Ref<SceneObject>> EnergyCellsPanel;
    Ref<Button> watchAdButton;
    Ref<Button> buyWithPlatinumButton;

    // Shows one cell per energy bar in both rows; the two buttons follow 2 s later.
    void UpdateAllEnergy();
    void RefreshButtons();
    // TODO: ShowAdToGetEnergy and BuyEnergyWithPlatinum.

    static void Describe(TypeBuilder<EnergybarHandler>& t);
};
