// The weapon shop's customise panel (skins and the three upgrades) and its consumable packs.
#include "ads/DisplayAdsController.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/OffersManager.h"
#include "menus/WeaponShop.h"
#include "menus/WeaponShopSound.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

namespace {
// The unnamed namespace keeps this helper private to its source file, so it does not clash with
// the one of the same name in WeaponShop.cpp.
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
// Stands in for a missing entry. The default of -1 lets the purchase methods tell "not in the
// catalogue" from a price of 0, while the labels ask for 0 and the advert count asks for 1.
int At(const std::vector<int>& v, int i, int otherwise = -1) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : otherwise;
}

// One attachment kind of the weapon on show: its catalogue lists and its saved state.
struct Kind {
    // The pointers reach into tempWeaponData and the live saved record, so writing through owned,
    // equipped or watched changes the record. They hold good only for the weapon on show, which is
    // why each method builds its Kind afresh.
    const std::vector<int>* values = nullptr;  // per level (null for skins)
    const std::vector<int>* gold = nullptr;
    const std::vector<int>* platinum = nullptr;
    const std::vector<int>* ads = nullptr;
    int* owned = nullptr;  // owned level (null for skins)
    int* equipped = nullptr;
    // Four slots, one per skin or level. This is why indexes are held below 4 before it is read.
    std::array<int, 4>* watched = nullptr;
};

// Lets one set of methods serve all four kinds. Skins leave values and owned null, and the other
// methods tell skins from levels by that. The grip kind works on the accuracy fields, and the
// default takes magazines.
Kind KindOf(int id, const WeaponData& d, WeaponProperties& p) {
    switch (id) {
        case WeaponShop::skin:
            return {nullptr, &d.skinPurchaseWithGold, &d.skinPurchaseWithPlatinum, &d.skinPurchaseWithAds, nullptr,
                    &p.equipSkin, &p.skinWatchedAds};
        case WeaponShop::muzzle:
            return {&d.muzzleUpgrdes, &d.muzzleUpgradeWithGold, &d.muzzleUpgradeWithPlatinum, &d.muzzleUpgradeWithAds,
                    &p.muzzle, &p.equipMuzzle, &p.muzzleWatchedAds};
        case WeaponShop::grip:
            return {&d.accuracyUpgrdes, &d.accuracyUpgradWithGold, &d.accuracyUpgradWithPlatinum,
                    &d.accuracyUpgradWithAds, &p.accuracy, &p.equipAccuracy, &p.accuracyWatchedAds};
        default:
            return {&d.magzinePackUpgrdes, &d.magzineUpgradeWithGold, &d.magzineUpgradeWithPlatinum,
                    &d.magzineUpgradeWithAds, &p.magzine, &p.equipMagzine, &p.magzineWatchedAds};
    }
}

// Levels are cumulative and skins are separate. With an owned level of 2, levels 0, 1 and 2 are
// owned and 3 is not, while each skin has its own unlocked flag.
bool Owns(const Kind& k, const WeaponProperties& p, int i) {
    return k.owned ? i <= *k.owned : i >= 0 && i < 4 && p.skin[i].unlocked;
}
}  // namespace

void WeaponShop::ShowCustomizePanel() {
    // BackButton reads this flag to decide between closing the panel and leaving the shop.
    CustomizePanelopen = true;
    SetActive(selectionPanel, false);
    SetActive(customizePanel, true);
    animate = true;
    ShowSkinPanel();
}

void WeaponShop::ShowSkinPanel() {
    SetActive(weaponNameParent, false);
    // The skin name takes the place of the weapon name, and it stays when another attachment panel
    // is opened. BackToLoadOut changes them back.
    SetActive(weaponSkinNameParent, true);
    for (auto* panel : {&muzzlePanel, &gripPanel, &magzinePanel}) SetActive(*panel, false);
    SetActive(skinPanel, true);
    // Opening on the equipped skin also makes skins the current kind, so the buy and equip buttons
    // act on skins from here on.
    if (WeaponProperties* p = tempWeaponProperties()) ShowAttachment(skin, p->equipSkin);
    Highlight(customPanelSelected, CustomImages, 0);
    Sound(&WeaponShopSound::ButtonClick);
}

void WeaponShop::ShowMuzzlePanel() {
    // Set before ShowAttachment, which slides the part into place only while this is false. It
    // also keeps the weapon tabs locked until BackToLoadOut.
    animate = false;
    for (auto* panel : {&skinPanel, &gripPanel, &magzinePanel}) SetActive(*panel, false);
    SetActive(muzzlePanel, true);
    if (WeaponProperties* p = tempWeaponProperties()) ShowAttachment(muzzle, p->equipMuzzle);
    Highlight(customPanelSelected, CustomImages, 1);
    Sound(&WeaponShopSound::MuzzleSwtich);
}

// Leaves animate alone, because ShowAttachment has no model to move for a grip.
void WeaponShop::ShowGripPanel() {
    for (auto* panel : {&skinPanel, &muzzlePanel, &magzinePanel}) SetActive(*panel, false);
    SetActive(gripPanel, true);
    if (WeaponProperties* p = tempWeaponProperties()) ShowAttachment(grip, p->equipAccuracy);
    Highlight(customPanelSelected, CustomImages, 2);
    Sound(&WeaponShopSound::ButtonClick);
}

void WeaponShop::ShowMagzinePanel() {
    // As for the muzzle, this has to come first so that the magazine slides in.
    animate = false;
    for (auto* panel : {&skinPanel, &muzzlePanel, &gripPanel}) SetActive(*panel, false);
    SetActive(magzinePanel, true);
    if (WeaponProperties* p = tempWeaponProperties()) ShowAttachment(magzine, p->equipMagzine);
    Highlight(customPanelSelected, CustomImages, 3);
    Sound(&WeaponShopSound::MagzineSwitch);
}

// Previews entry i of one attachment kind and makes it the target of the buy and equip buttons.
// The record is only read here, so those methods change it first and then call this to redraw.
void WeaponShop::ShowAttachment(int id, int i) {
    WeaponProperties* p = tempWeaponProperties();
    WeaponObject* w = Model(currentWeaponId, currentWeaponNo);
    if (!p || i < 0 || i >= 4) return;
    const Kind k = KindOf(id, tempWeaponData, *p);
    currentcustomizeId = id;
    currentCustomizeNo = i;
    if (k.values && !k.values->empty()) {
        const Ref<Text>& label = id == muzzle ? damageText : id == grip ? accuracyText : magzineText;
        const Ref<Image>& bar = id == muzzle ? damageFillbar : id == grip ? accuracyFillbar : magzineFillbar;
        // A level beyond the list shows the last value. With values 30, 40, 45, 60 and level 2 the
        // label reads "45/60" and the bar moves to 0.75.
        const int v = At(*k.values, i, k.values->back());
        SetText(label, std::to_string(v) + "/" + std::to_string(k.values->back()));
        // The bar starts from its present fill and not from zero, so the change from the level
        // seen before is visible.
        if (Image* b = bar.get())
            Tween::Float(b, b->fillAmount, k.values->back() > 0 ? static_cast<float>(v) / k.values->back() : 0, 0.8f,
                         [b](float x) { b->fillAmount = x; });
    }
    if (id == skin) {
        if (w && i < static_cast<int>(w->skinNames.size())) SetText(weaponSkinName, w->skinNames[i]);
        ApplySkin(i);
    }
    // The attachment model of the level on show (muzzles and magazines have models).
    if (w && (id == muzzle || id == magzine)) {
        auto& models = id == muzzle ? w->muzzle : w->magzine;
        Ref<SceneObject>& active = id == muzzle ? activeMuzzle : activeMagzine;
        // The part shown before is hidden first; if the new level has no model, nothing takes its
        // place.
        SetActive(active, false);
        if (i < static_cast<int>(models.size())) {
            active = models[i];
            SetActive(active, true);
            if (!animate && active) {
                const glm::vec3 at = active->transform().localPosition();
                // A muzzle starts 5 units above its place and a magazine 5 below, and the tween
                // brings it back.
                active->transform().SetLocalPosition(at + glm::vec3(0, id == muzzle ? 5 : -5, 0));
                Tween::LocalMove(active->transform(), at, 0.6f);
            }
        }
    }
    // One of three states is shown: the equipped mark, the equip button for something owned, or
    // the prices for something not yet owned.
    const bool equipped = i == *k.equipped;
    const bool owned = Owns(k, *p, i);
    SetActive(Equiped, equipped);
    SetActive(equipButton, !equipped && owned);
    const bool forSale = !equipped && !owned;
    SetActive(customizeGoldPriceButton, forSale);
    SetActive(customizePlatinumPriceButton, forSale);
    if (customizeWatchAdButton) customizeWatchAdButton->gameObject().SetActive(forSale);
    if (forSale) {
        SetText(customizeGoldPriceText, std::to_string(At(*k.gold, i, 0)));
        SetText(customizePlatinumPriceText, std::to_string(At(*k.platinum, i, 0)));
        SetText(customizeAdPriceText, std::to_string(At(*k.ads, i, 0)));
        SetText(customizeWatchedAdText, std::to_string((*k.watched)[i]));
    }
    // Removes the notice that BuyCustomization leaves when a level is skipped.
    SetActive(buyPrevious, false);
    // Turns the model back to the angle AnimateMainWeapon gives it, so a turned weapon faces the
    // same way for each preview.
    if (active3dObject) Tween::LocalRotate(active3dObject->transform(), glm::vec3(0, 90, 0), 0.4f);
    auto& selected = id == skin ? skinsSelected : id == muzzle ? muzzleSelected : id == grip ? gripSelected : magazineSelected;
    auto& images = id == skin ? SKinImages : id == muzzle ? muzzleImages : id == grip ? gripImages : magazineImages;
    Highlight(selected, images, i);
}

void WeaponShop::BuyCustomization(bool platinum) {
    GameData* g = Data();
    WeaponProperties* p = tempWeaponProperties();
    if (!g || !p) return;
    const int i = currentCustomizeNo;
    const Kind k = KindOf(currentcustomizeId, tempWeaponData, *p);
    if (Owns(k, *p, i)) return;
    const int price = At(platinum ? *k.platinum : *k.gold, i);
    // The entry has no price in this currency, so it cannot be bought with it.
    if (price < 0) return;
    int& money = platinum ? g->platinumCoin : g->goldCoins;
    if (money < price) return NotEnough(platinum ? "platinum" : "gold", price, money);
    // Levels have to be bought in order. With level 1 owned, asking for level 3 fails because 3 is
    // not 2, and the message reads "Buy level 2 first." Skins have no owned level and skip this
    // test.
    if (k.owned && i != *k.owned + 1) {
        Sound(&WeaponShopSound::ButtonClick);
        SetActive(buyPrevious, true);
        SetText(messageText, "Buy level " + std::to_string(*k.owned + 1) + " first.");
        return;
    }
    if (k.owned)
        *k.owned = i;
    else
        p->skin[i].unlocked = true;
    money -= price;
    SaveLoadManager::SaveGameData(*g);
    SetText(messageText, "");
    Sound(&WeaponShopSound::BuyButtonSound);
    ShowParticle(customizationPurchasedParticle);
    // Makes a newly bought muzzle or magazine slide in. Buying does not equip, so the redraw
    // offers the equip button.
    animate = false;
    ShowAttachment(currentcustomizeId, i);
    UpdatePlatinumAndGoldText();
}

void WeaponShop::ShowAdToBuyCustomization() {
    Sound(&WeaponShopSound::BuyButtonSound);
    if (!DisplayAdsController::LiveInternet()) return;
    if (DisplayAdsController::MemoryOK()) DisplayAdsController::instance->ShowInterstitialAd();
    BuyCustomizationWithAds();
}

void WeaponShop::BuyCustomizationWithAds() {
    GameData* g = Data();
    WeaponProperties* p = tempWeaponProperties();
    if (!g || !p) return;
    const int i = currentCustomizeNo;
    const Kind k = KindOf(currentcustomizeId, tempWeaponData, *p);
    // The range is tested before the count is touched, because i indexes a fixed array of four.
    if (i < 0 || i >= 4 || Owns(k, *p, i)) return;
    StartCooldown();
    // An entry without a listed count needs a single advert. With 2 listed, the first press only
    // raises the count and the second one unlocks.
    if (++(*k.watched)[i] >= At(*k.ads, i, 1)) {
        // Watching the whole count of a level raises the owned level by one, whichever level it was.
        if (k.owned)
            *k.owned = std::min(*k.owned + 1, 3);
        else
            p->skin[i].unlocked = true;
        ShowParticle(customizationPurchasedParticle);
    }
    animate = false;
    ShowAttachment(currentcustomizeId, i);
    // Saved even when nothing was unlocked, so that the advert count is kept.
    SaveLoadManager::SaveGameData(*g);
}

void WeaponShop::EquipFunction() {
    GameData* g = Data();
    WeaponProperties* p = tempWeaponProperties();
    if (!g || !p) return;
    const Kind k = KindOf(currentcustomizeId, tempWeaponData, *p);
    // Ownership is checked again here, so a press that comes while an unowned entry is previewed
    // changes nothing.
    if (!Owns(k, *p, currentCustomizeNo)) return;
    *k.equipped = currentCustomizeNo;
    SaveLoadManager::SaveGameData(*g);
    animate = false;
    ShowAttachment(currentcustomizeId, currentCustomizeNo);
    Sound(&WeaponShopSound::EquipButtonsound);
    if (DisplayAdsController::MemoryOK()) DisplayAdsController::instance->ShowInterstitialAd();
}

void WeaponShop::BuyThrowables(int i, bool grenades) {
    GameData* g = Data();
    if (!g) return;
    const GFM& packs = weaponJsonData.GandF;
    // Grenades and fire bottles share one pack list, so the same index has the same size and price
    // for both. A pack lacking either figure is refused.
    const int price = At(packs.PurchaseWithGold, i), count = At(packs.count, i);
    if (price < 0 || count < 0) return;
    if (g->goldCoins < price) {
        NotEnough("gold", price, g->goldCoins);
    } else {
        (grenades ? g->grenade : g->fireBottle) += count;
        // With 250 gold, a pack of 5 for 100 turns 2 grenades into 7 and leaves 150 gold.
        g->goldCoins -= price;
        // Set on every purchase; after the first one it changes nothing.
        g->achievements[grenades ? 31 : 32].unlocked = true;
        SaveLoadManager::SaveGameData(*g);
        SetText(messageText, "");
        if (OffersManager* o = OffersManager::instance) grenades ? o->ShowGrenadeParticles() : o->ShowMolotovParticles();
    }
    UpdatePlatinumAndGoldText();
    Sound(&WeaponShopSound::BuyButtonSound);
}

// Med-kit packs are priced in platinum, from the same catalogue field name as the gold packs.
void WeaponShop::BuyMedKits(int i) {
    GameData* g = Data();
    if (!g) return;
    const GFM& packs = weaponJsonData.medKits;
    const int price = At(packs.PurchaseWithGold, i), count = At(packs.count, i);
    if (price < 0 || count < 0) return;
    // The balance compared and charged is platinum, so the shortage message names platinum too.
    if (g->platinumCoin < price) {
        NotEnough("platinum", price, g->platinumCoin);
    } else {
        RecordRanges::Grant(g->medKits, count);
        g->platinumCoin -= price;
        SaveLoadManager::SaveGameData(*g);
        SetText(messageText, "");
        if (OffersManager::instance) OffersManager::instance->ShowAdrenalineParticles();
    }
    // Runs after a refusal as well, when the totals are simply written again unchanged.
    UpdatePlatinumAndGoldText();
    Sound(&WeaponShopSound::BuyButtonSound);
}
