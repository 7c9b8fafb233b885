#pragma once
// The long-lived offers overlay: top bar with the currency labels, energy and no-energy panels, the
// offers page, the sniper offer, the free-gift panel, reward particles, and the flag that tells the
// result screen to credit the mission's experience. The first instance stays across scene loads.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class RectTransform;
class Text;

class OffersManager : public Component {
public:
    static inline OffersManager* instance = nullptr;
    Ref<SceneObject> topLine;
    Ref<Text> goldText;
    Ref<Text> platinumText;
    Ref<SceneObject> notEnoughEnergyPanel;
    Ref<SceneObject> energyPanel;
    Ref<SceneObject> offersPanel;
    // On the offers page: why it opened, when a purchase fell short.
    Ref<Text> reasonText;
    Ref<SceneObject> sniperPanel;
    Ref<SceneObject> freeGift;
    Ref<SceneObject> achievementPanel;
    // Gold, platinum, med kit, grenade, fire bottle: shown for a moment after a grant.
    std::vector<Ref<SceneObject>> particles;
    Ref<RectTransform> lastParticleParent;
    // Set by a won mission that unlocked a level; the result screen reads and clears it.
    bool giveXp = false;

    void UpdateCurrency();
    void ShowOfferData();
    void ShowOfferData(const std::string& reason);
    void ShowOfferDataFromMainmenu() { ShowOfferData(); }
    void ShowAchievementPanel();
    void HideData();
    // Rewarded adverts from the offers page and the energy panel (device memory permitting).
    void GetFreeGold();
    void GetFreePlatinum();
    void GetEnergyWithAd();
    void ShowGoldParticles() { ShowParticles(0); }
    void ShowPlatinumParticles() { ShowParticles(1); }
    // 0 med kits (adrenaline), 1 grenades, 2 fire bottles.
    void ShowConsumableParticles(int kind) { ShowParticles(2 + kind); }
    void ShowAdrenalineParticles() { ShowParticles(2); }
    void ShowGrenadeParticles() { ShowParticles(3); }
    void ShowMolotovParticles() { ShowParticles(4); }

    static void Describe(TypeBuilder<OffersManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowParticles(int i);
};
