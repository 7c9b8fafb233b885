#pragma once
// The offers layer's panel selling the second sniper rifle at its own prices.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Button;
class Text;

class SniperUnlock : public Component {
public:
    int goldPrice = 0;
    int platinumPrice = 0;
    Ref<Text> watchedAdText;
    Ref<SceneObject> weaponAdTime;
    Ref<Button> watchAdButton;
    Ref<SceneObject> goldButton;
    Ref<SceneObject> platinumButton;
    Ref<SceneObject> notEnoughCoins;
    Ref<SceneObject> purchased;

    void BuyWeaponWithGold() { Buy(false); }
    void BuyWeaponWithPlatinum() { Buy(true); }
    void ShowAdToBuyWeapon();
    // One advert is enough for this offer.
    void BuyWeaponWithAds();
    static void Describe(TypeBuilder<SniperUnlock>& t);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Buy(bool platinum);
    void ShowPurchased();
};
