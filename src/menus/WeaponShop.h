#pragma once
// The weapon shop scene: four weapon classes and the scopes as turning models with their statistics,
// bought with gold, platinum or adverts; four attachment kinds per weapon bought and equipped;
// consumable packs. Prices, upgrade values and pack sizes come only from the catalogue, and every
// purchase is saved at once.
#include <map>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/JsonData.h"
#include "data/WeaponObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Button;
class Image;
class Slider;
class Text;
class WeaponShopSound;

class WeaponShop : public Component {
public:
    enum weaponsId { riffle = 0, shotgun = 1, sniper = 2, pistol = 3, scope = 5 };
    enum customizeId { skin = 0, muzzle = 1, grip = 2, magzine = 3 };

    int currentWeaponId = riffle;
    int currentWeaponNo = 0;
    int currentcustomizeId = skin;
    int currentCustomizeNo = 0;
    WeaponData tempWeaponData;
    JsonData weaponJsonData;
    bool animate = false;
    bool CustomizePanelopen = false;
    int _time = 9;

    std::vector<WeaponObject> riffles, shotGuns, snipers, pistols;
    std::vector<Ref<SceneObject>> scopes;
    std::vector<std::string> scopesNames;
    Ref<SceneObject> active3dObject, active2dObject;
    Ref<SceneObject> weaponNameParent, weaponSkinNameParent;
    Ref<Text> weaponName, weaponSkinName;
    Ref<SceneObject> selectionPanel, rifflePanel, pistolPanel, propertiesPanel, scopePanel, grenadePanel,
        medkitPanel, customizePanel, skinPanel, muzzlePanel, gripPanel, magzinePanel;
    Ref<SceneObject> goldPriceButton, platinumPriceButton, customizeButton, notEnoughCoins;
    Ref<Button> watchAdButton;
    Ref<Text> goldPriceText, platinumPriceText, adPriceText, watchedAdText, weaponAdTime;
    // Why the last purchase did not go through.
    Ref<Text> messageText;
    Ref<Text> damageText, rangeText, accuracyText, magzineText;
    Ref<Image> damageFillbar, accuracyFillbar, magzineFillbar;
    Ref<Text> grenadeText, firebottleText, medkitsText;
    std::vector<Ref<Text>> medKitsCount, medKitsPrice, grenadeAndFireBottleCount, grenadeAndFireBottlePrice;
    Ref<SceneObject> Equiped, equipButton, customizeGoldPriceButton, customizePlatinumPriceButton;
    Ref<Button> customizeWatchAdButton;
    Ref<Text> customizeGoldPriceText, customizePlatinumPriceText, customizeAdPriceText, customizeWatchedAdText,
        customizeAdTime;
    Ref<SceneObject> activeMuzzle, activeMagzine, buyPrevious;
    // Tab highlights: per group a "selected" object and a button image per entry.
    std::vector<Ref<SceneObject>> SelectionPanelSelected, RiflesSelection, shotgunSelection, SniperSelection,
        PistolSelection, Scopeselection, customPanelSelected, skinsSelected, muzzleSelected, gripSelected,
        magazineSelected;
    std::vector<Ref<Image>> SelectionPanelImage, RifleBtnImage, ShotgunImage, SniperImage, PistolImage, ScopeImage,
        CustomImages, SKinImages, muzzleImages, gripImages, magazineImages;
    Ref<SceneObject> loadingCanvas;
    Ref<Slider> slider;
    Ref<SceneObject> gunClickPanel, gunBuyClickPanel, backButtonPanel;
    Ref<SceneObject> gunPurchasedParticle, customizationPurchasedParticle;
    Ref<WeaponShopSound> weaponShopSound;

    // The live saved state of the weapon on show (inside the progress record); null for a scope.
    WeaponProperties* tempWeaponProperties() const;

    void ShowRifflePanel() { ShowClassTab(riffle); }
    void ShowPistolPanel() { ShowClassTab(pistol); }
    void ShowScopePanel();
    void ShowGrenadePanel() { ShowPackPanel(grenadePanel, 3); }
    void ShowMedkitsPanel() { ShowPackPanel(medkitPanel, 4); }
    void ShowActiveRiffle(int i) { ShowItem(riffle, i); }
    void ShowActiveShotGun(int i) { ShowItem(shotgun, i); }
    void ShowActiveSniper(int i) { ShowItem(sniper, i); }
    void ShowActivePistol(int i) { ShowItem(pistol, i); }
    void ShowActiveScope(int i);
    void BuyWeaponWithGold() { BuyWeapon(false); }
    void BuyWeaponWithPlatinum() { BuyWeapon(true); }
    void ShowAdToBuyWeapon();
    void BuyWeaponWithAds();

    void ShowCustomizePanel();
    void ShowSkinPanel();
    void ShowMuzzlePanel();
    void ShowGripPanel();
    void ShowMagzinePanel();
    void ShowActiveSkin(int i) { ShowAttachment(skin, i); }
    void ShowActiveMuzzle(int i) { ShowAttachment(muzzle, i); }
    void ShowActiveGrip(int i) { ShowAttachment(grip, i); }
    void ShowActiveMagzine(int i) { ShowAttachment(magzine, i); }
    void BuyCustomizationWithGold() { BuyCustomization(false); }
    void BuyCustomizationWithPlatinum() { BuyCustomization(true); }
    void ShowAdToBuyCustomization();
    void BuyCustomizationWithAds();
    void EquipFunction();

    void BuyGrenades(int i) { BuyThrowables(i, true); }
    void BuyFireBottle(int i) { BuyThrowables(i, false); }
    void BuyMedKits(int i);
    void BackButton();
    void BackToLoadOut();
    void ShowFreeGift();
    void PanelFalse(SceneObject* obj);
    void UpdatePlatinumAndGoldText();
    void SetLockImages();
    void EndModelAnimation() { animate = true; }
    // Tab highlight: hides every "selected" object and enables every button image, then marks entry i.
    static void Highlight(std::vector<Ref<SceneObject>>& selected, std::vector<Ref<Image>>& images, int i);

    static void Describe(TypeBuilder<WeaponShop>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<WeaponObject>* Models(int id);
    WeaponObject* Model(int id, int no);
    GameData* Data() const;
    void ShowClassTab(int id);
    void ShowPackPanel(Ref<SceneObject>& panel, int tab);
    void ShowItem(int id, int i);
    void PutOnShow(int id, int i);
    void ShowWeaponData();
    void ShowEquipped();
    void ApplySkin(int skinIndex);
    void AnimateMainWeapon();
    void BuyWeapon(bool platinum);
    void ShowAttachment(int kind, int i);
    void BuyCustomization(bool platinum);
    void BuyThrowables(int i, bool grenades);
    // Says why a purchase did not go through and opens the offers page; nothing is charged.
    void NotEnough(const char* currency, int price, int have);
    void HidePurchaseButtons();
    void Sound(void (WeaponShopSound::*play)());
    void ShowParticle(Ref<SceneObject>& particle);
    void StartCooldown();
    Routine Cooldown();
    Routine LoadMenu();

    std::map<const SceneObject*, glm::vec3> restPositions_;
    RoutineHandle cooldown_;
};
