#pragma once
// The energy cells of the top bar and of the energy panel, on the offers layer's object, and the two
// ways to more energy: a rewarded advert or one platinum a bar.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Button;
class Text;

class EnergybarHandler : public Component {
public:
    static constexpr int kFullBar = 10;
    std::vector<Ref<SceneObject>> EnergyCells;
    std::vector<Ref<SceneObject>> EnergyCellsPanel;
    Ref<Text> TimeRemainingText;
    Ref<Button> watchAdButton;
    Ref<Button> buyWithPlatinumButton;
    // On the energy panel: what a purchase did, or why it could not.
    Ref<Text> messageText;

    // Shows one cell per energy bar in both rows; the two buttons follow 2 s later.
    void UpdateAllEnergy();
    void RefreshButtons();
    void ShowAdToGetEnergy();
    // One platinum for one bar; without platinum nothing changes and the message says why.
    void BuyEnergyWithPlatinum();

    static void Describe(TypeBuilder<EnergybarHandler>& t);
};
