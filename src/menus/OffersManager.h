#pragma once
// The long-lived offers overlay: top bar with the currency labels and energy cells, the offers page
// (gold, platinum and weapons tabs, the weapons carousel), the energy and no-energy panels, the
// achievement list, the daily reward, the free gift, the sniper offer, the reward particles, and the
// flag that tells the result screen to credit the mission's experience. The first instance stays
// across scene loads.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Image;
class RectTransform;
class Text;

class OffersManager : public Component {
public:
    static inline OffersManager* instance = nullptr;
    static constexpr float kCardOffset = 1250;
    static constexpr float kCardMove = 0.5f;
    Ref<SceneObject> topLine;
    Ref<SceneObject> offersData;
    // On the offers page: why it opened, when a purchase fell short.
    Ref<Text> reasonText;
    Ref<SceneObject> achievementPanel;
    Ref<SceneObject> freeGift;
    Ref<SceneObject> dailyReward;
    Ref<SceneObject> sniperPanel;
    std::vector<Ref<SceneObject>> SideBarHl;
    std::vector<Ref<Image>> Sidebar;
    Ref<SceneObject> GoldPanel;
    Ref<SceneObject> PlatinumPanel;
    Ref<SceneObject> WeaponPanel;
    std::vector<Ref<RectTransform>> WeaponOffers;
    int Currentweaponoffer = 0;
    bool nextAllow = false;
    Ref<SceneObject> goldParticleTemplate;
    Ref<SceneObject> platinumParticleTemplate;
    Ref<SceneObject> adrenalineParticleTemplate;
    Ref<SceneObject> grenadeParticleTemplate;
    Ref<SceneObject> molotovParticleTemplate;
    Ref<RectTransform> goldSeekTarget;
    Ref<RectTransform> platinumSeekTarget;
    Ref<RectTransform> lastParticleParent;
    Ref<SceneObject> obj;
    Ref<SceneObject> notEnoughEnergyPanel;
    Ref<SceneObject> energyPanel;
    // Set by a won mission that unlocked a level; the result screen reads and clears it.
    bool giveXp = false;

    // The currency labels of the top bar (through its CurrencyBarHandler).
    void UpdateCurrency();
    void ShowOfferData();
    void ShowOfferData(const std::string& reason);
    void ShowOfferDataFromMainmenu();
    void ShowEnergyData();
    void ShowAchievementPanel();
    void ShowFreeGift();
    void ShowDailyReward();
    void HideData();
    void ONClickGold(int num);
    void ONClickPlat(int num);
    void ONCLickWeopn(int num);
    void OnClickSidebar(int num);
    void Left();
    void Right();
    void AllowNext() { nextAllow = true; }
    // Rewarded adverts from the offers page and the energy panel (device memory permitting).
    void GetFreeGold();
    void GetFreePlatinum();
    void GetEnergyWithAd();
    void SetParticleParentTransform(RectTransform* rect);
    // Each makes its particle template under `rect` (none: under lastParticleParent) and launches it.
    void ShowGoldParticles(RectTransform* rect = nullptr);
    void ShowPlatinumParticles(RectTransform* rect = nullptr);
    void ShowAdrenalineParticles(RectTransform* rect = nullptr);
    void ShowGrenadeParticles(RectTransform* rect = nullptr);
    void ShowMolotovParticles(RectTransform* rect = nullptr);
    // 0 med kits (adrenaline), 1 grenades, 2 fire bottles.
    void ShowConsumableParticles(int kind);

    static void Describe(TypeBuilder<OffersManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowParticles(const Ref<SceneObject>& particleTemplate, RectTransform* rect);
    void ShowTab(int num, const Ref<SceneObject>& panel);
    void MoveCards(int step);
    void OpenOver(const Ref<SceneObject>& panel);
};
