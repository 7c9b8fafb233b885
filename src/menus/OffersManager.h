#pragma once
// The long-lived offers overlay: top bar, energy and no-energy panels, and the flag that tells the
// result screen to credit the mission's experience. The first instance stays across scene loads.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class OffersManager : public Component {
public:
    static inline OffersManager* instance = nullptr;
    Ref<SceneObject> topLine;
    Ref<SceneObject> notEnoughEnergyPanel;
    Ref<SceneObject> energyPanel;
    // Set by a won mission that unlocked a level; the result screen reads and clears it.
    bool giveXp = false;

    // TODO: offers page, tabs, carousel, achievement and free-gift panels, sniper offer, particles,
    // free gold and platinum adverts, HideData.

    static void Describe(TypeBuilder<OffersManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
