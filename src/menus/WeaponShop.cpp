/*
 * Runs the weapon shop scene: tab and item buttons put a weapon, a scope or a pack panel on show,
 * and the purchase handlers act on whatever is on show at that moment. The link between the two is
 * shared state: currentWeaponId and currentWeaponNo name the item, tempWeaponData holds its
 * catalogue record, and active3dObject and active2dObject hold what must be hidden before the next
 * item appears. Ownership is read from and written to the live GameData record, after which the
 * buttons and labels are redrawn from it. The animate flag is true when weapon tabs and items may
 * be picked and false while a model moves in. Start has to run first, because it copies the
 * catalogue and notes where each model rests.
 */
#include "menus/WeaponShop.h"

#include "ads/DisplayAdsController.h"
#include "ads/RewardedAdsController.h"
#include "data/JsonClassData.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/OffersManager.h"
#include "menus/Loading.h"
#include "menus/WeaponShopSound.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

NF_REGISTER(WeaponShop)

namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void ClearHighlight(std::vector<Ref<SceneObject>>& selected, std::vector<Ref<Image>>& images);
}  // namespace

// Hides every "selected" object and enables every button image, then marks entry i.
void WeaponShop::Highlight(std::vector<Ref<SceneObject>>& selected, std::vector<Ref<Image>>& images, int i) {
    // An index that matches no entry, such as -1, leaves every object hidden and every image
    // enabled, which is how a group is cleared. The two loops use their own sizes, so the lists
    // may differ in length.
    for (int k = 0; k < static_cast<int>(selected.size()); ++k) SetActive(selected[k], k == i);
    for (int k = 0; k < static_cast<int>(images.size()); ++k)
        if (images[k]) images[k]->SetEnabled(k != i);
}
namespace {
void ClearHighlight(std::vector<Ref<SceneObject>>& selected, std::vector<Ref<Image>>& images) {
    WeaponShop::Highlight(selected, images, -1);
}
}  // namespace

// Fields are many; they are listed once here in the groups of the header.
void WeaponShop::Describe(TypeBuilder<WeaponShop>& t) {
    using W = WeaponShop;
// Each macro turns the member's identifier into the registered name, so renaming a member also
// changes the name it is registered under. They are undefined again at the end of the function
// because names as short as F and O would clash easily.
#define F(name) .Field(#name, &W::name)
#define ST(name) .State(#name, &W::name)
#define O(name) .Op(#name, &W::name)
    t ST(currentWeaponId) ST(currentWeaponNo) ST(currentcustomizeId) ST(currentCustomizeNo) ST(tempWeaponData)
        ST(animate) ST(CustomizePanelopen) F(_time) F(riffles) F(shotGuns) F(snipers) F(pistols) F(scopes)
            F(scopesNames) F(active3dObject) F(active2dObject) F(weaponNameParent) F(weaponSkinNameParent)
                F(weaponName) F(weaponSkinName) F(selectionPanel) F(rifflePanel) F(pistolPanel) F(propertiesPanel)
                    F(scopePanel) F(grenadePanel) F(medkitPanel) F(customizePanel) F(skinPanel) F(muzzlePanel)
                        F(gripPanel) F(magzinePanel) F(goldPriceButton) F(platinumPriceButton) F(customizeButton)
                            F(notEnoughCoins) F(watchAdButton) F(goldPriceText) F(platinumPriceText) F(adPriceText)
                                F(watchedAdText) F(weaponAdTime) F(messageText) F(damageText) F(rangeText)
                                    F(accuracyText) F(magzineText) F(damageFillbar) F(accuracyFillbar)
                                        F(magzineFillbar) F(grenadeText) F(firebottleText) F(medkitsText)
                                            F(medKitsCount) F(medKitsPrice) F(grenadeAndFireBottleCount)
                                                F(grenadeAndFireBottlePrice) F(Equiped) F(equipButton)
                                                    F(customizeGoldPriceButton) F(customizePlatinumPriceButton)
                                                        F(customizeWatchAdButton) F(customizeGoldPriceText)
                                                            F(customizePlatinumPriceText) F(customizeAdPriceText)
                                                                F(customizeWatchedAdText) F(customizeAdTime)
                                                                    F(activeMuzzle) F(activeMagzine) F(buyPrevious);
    t F(SelectionPanelSelected) F(RiflesSelection) F(shotgunSelection) F(SniperSelection) F(PistolSelection)
        F(Scopeselection) F(customPanelSelected) F(skinsSelected) F(muzzleSelected) F(gripSelected)
            F(magazineSelected) F(SelectionPanelImage) F(RifleBtnImage) F(ShotgunImage) F(SniperImage)
                F(PistolImage) F(ScopeImage) F(CustomImages) F(SKinImages) F(muzzleImages) F(gripImages)
                    F(magazineImages) F(loadingCanvas) F(slider) F(gunClickPanel) F(gunBuyClickPanel)
                        F(backButtonPanel) F(gunPurchasedParticle) F(customizationPurchasedParticle)
                            F(weaponShopSound);
    t O(ShowRifflePanel) O(ShowPistolPanel) O(ShowScopePanel) O(ShowGrenadePanel) O(ShowMedkitsPanel)
        O(ShowActiveRiffle) O(ShowActiveShotGun) O(ShowActiveSniper) O(ShowActivePistol) O(ShowActiveScope)
            O(BuyWeaponWithGold) O(BuyWeaponWithPlatinum) O(ShowAdToBuyWeapon) O(BuyWeaponWithAds)
                O(ShowCustomizePanel) O(ShowSkinPanel) O(ShowMuzzlePanel) O(ShowGripPanel) O(ShowMagzinePanel)
                    O(ShowActiveSkin) O(ShowActiveMuzzle) O(ShowActiveGrip) O(ShowActiveMagzine)
                        O(BuyCustomizationWithGold) O(BuyCustomizationWithPlatinum) O(ShowAdToBuyCustomization)
                            O(BuyCustomizationWithAds) O(EquipFunction) O(BuyGrenades) O(BuyFireBottle)
                                O(BuyMedKits) O(BackButton) O(ShowFreeGift) O(PanelFalse)
                                    O(UpdatePlatinumAndGoldText) O(EndModelAnimation);
#undef F
#undef ST
#undef O
}

// Gives a pointer into the singleton's own record, not a copy, so a change made through it is what
// SaveGameData is later handed. It is null as long as no singleton exists, and the callers here
// test for that first.
GameData* WeaponShop::Data() const { return SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr; }

// Only the four weapon classes have a list of WeaponObject. The scope id falls to the default and
// gives null, because scopes are kept as plain scene objects, and callers use that null to leave
// scopes alone.
std::vector<WeaponObject>* WeaponShop::Models(int id) {
    switch (id) {
        case riffle: return &riffles;
        case shotgun: return &shotGuns;
        case sniper: return &snipers;
        case pistol: return &pistols;
        default: return nullptr;
    }
}

// Returns null both for an id without a list and for a number outside it, so one test covers both
// cases: Model(scope, 0) is null, and so is Model(pistol, -1).
WeaponObject* WeaponShop::Model(int id, int no) {
    auto* list = Models(id);
    return list && no >= 0 && no < static_cast<int>(list->size()) ? &(*list)[no] : nullptr;
}

WeaponProperties* WeaponShop::tempWeaponProperties() const {
    GameData* g = Data();
    if (!g) return nullptr;
    // The lambda is generic so that the four saved lists can share one range check whatever
    // container each of them is. The pointer it returns aims into the record itself, so purchases
    // write straight through it.
    auto at = [&](auto& list) -> WeaponProperties* {
        return currentWeaponNo >= 0 && currentWeaponNo < static_cast<int>(list.size()) ? &list[currentWeaponNo]
                                                                                       : nullptr;
    };
    switch (currentWeaponId) {
        case riffle: return at(g->riffle);
        case shotgun: return at(g->shotGun);
        case sniper: return at(g->sniper);
        case pistol: return at(g->pistol);
        default: return nullptr;
    }
}

// Takes a pointer to member function so that the test for a missing sound component is made once,
// here, and callers need only name the sound.
void WeaponShop::Sound(void (WeaponShopSound::*play)()) {
    if (WeaponShopSound* s = weaponShopSound.get()) (s->*play)();
}

void WeaponShop::Awake() { DisplayAdsController::RefreshMemoryGate(true); }

void WeaponShop::Start() {
    // Pack sizes, pack prices and scope prices are read from this copy, so it is taken before any
    // panel is filled.
    if (JsonClassData::instance) weaponJsonData = JsonClassData::instance->gameJsonData;
    UpdatePlatinumAndGoldText();
    // The flag starts out false, and ShowClassTab returns at once while it is false. Without this
    // line ShowRifflePanel below would open nothing.
    animate = true;
    SetLockImages();
    // The resting positions are noted before ShowRifflePanel moves the first model. Read later, a
    // position could belong to a model halfway through its move.
    for (auto* list : {&riffles, &shotGuns, &snipers, &pistols})
        for (auto& w : *list)
            if (w.weapon) restPositions_[w.weapon.get()] = w.weapon->transform().localPosition();
    ShowRifflePanel();
    const GFM& gf = weaponJsonData.GandF;
    // The loop stops at the shorter of the labels and the catalogue list, so spare labels keep the
    // text they had. A count of 5 reads "5x".
    for (int i = 0; i < static_cast<int>(grenadeAndFireBottleCount.size()) && i < static_cast<int>(gf.count.size()); ++i)
        SetText(grenadeAndFireBottleCount[i], std::to_string(gf.count[i]) + "x");
    for (int i = 0; i < static_cast<int>(grenadeAndFireBottlePrice.size()) && i < static_cast<int>(gf.PurchaseWithGold.size()); ++i)
        SetText(grenadeAndFireBottlePrice[i], std::to_string(gf.PurchaseWithGold[i]));
    const GFM& mk = weaponJsonData.medKits;
    for (int i = 0; i < static_cast<int>(medKitsCount.size()) && i < static_cast<int>(mk.count.size()); ++i)
        SetText(medKitsCount[i], std::to_string(mk.count[i]) + "x");
    for (int i = 0; i < static_cast<int>(medKitsPrice.size()) && i < static_cast<int>(mk.PurchaseWithGold.size()); ++i)
        SetText(medKitsPrice[i], std::to_string(mk.PurchaseWithGold[i]));
    if (RewardedAdsController::instance) RewardedAdsController::instance->SetWeaponshop(&gameObject());
    // This follows ShowRifflePanel because that call marks entry 0 and would undo the mark on
    // entry 1. ShowItem and BuyWeapon carry the guided first visit on from here.
    if (SingltonClass::Instance && SingltonClass::Instance->profileData.weaponVisit) {
        SetActive(gunClickPanel, true);
        Highlight(RiflesSelection, RifleBtnImage, 1);
    }
}

// Pairs models and saved entries by index, so both lists must keep the same order. It only
// reflects the record, so it has to be called again after something is unlocked, as the purchase
// methods do.
void WeaponShop::SetLockImages() {
    GameData* g = Data();
    if (!g) return;
    auto apply = [](std::vector<WeaponObject>& models, auto& saved) {
        for (int i = 0; i < static_cast<int>(models.size()) && i < static_cast<int>(saved.size()); ++i)
            SetActive(models[i].lockImage, !saved[i].unlocked);
    };
    apply(riffles, g->riffle);
    apply(shotGuns, g->shotGun);
    apply(snipers, g->sniper);
    apply(pistols, g->pistol);
}

// The labels do not follow the record by themselves. Whatever changes a balance or a consumable
// total calls this afterwards.
void WeaponShop::UpdatePlatinumAndGoldText() {
    if (OffersManager::instance) OffersManager::instance->UpdateCurrency();
    if (GameData* g = Data()) {
        SetText(grenadeText, std::to_string(g->grenade));
        SetText(firebottleText, std::to_string(g->fireBottle));
        SetText(medkitsText, std::to_string(g->medKits));
    }
}

void WeaponShop::HidePurchaseButtons() {
    SetActive(goldPriceButton, false);
    SetActive(platinumPriceButton, false);
    if (watchAdButton) watchAdButton->gameObject().SetActive(false);
}

// Opens a tab at its first weapon. Rifles, shotguns and snipers share rifflePanel, so every id but
// pistol leads there, and the other two classes are then reached through ShowItem.
void WeaponShop::ShowClassTab(int id) {
    // While a model is still moving in the tab is not taken at all: showing the weapon's name first
    // would put it over the grenade or med-kit panel that stays.
    if (!animate) return;
    SetActive(weaponNameParent, true);
    SetActive(weaponSkinNameParent, false);
    // The old panel and model are hidden before the references are overwritten, since those
    // references are what tells which ones are open.
    SetActive(active2dObject, false);
    SetActive(active3dObject, false);
    active2dObject = id == pistol ? pistolPanel : rifflePanel;
    SetActive(active2dObject, true);
    SetActive(scopePanel, false);
    SetActive(grenadePanel, false);
    SetActive(medkitPanel, false);
    SetActive(propertiesPanel, true);
    PutOnShow(id, 0);
    Highlight(SelectionPanelSelected, SelectionPanelImage, id == pistol ? 1 : 0);
    if (id == pistol) {
        Highlight(PistolSelection, PistolImage, 0);
    } else {
        // The three long-gun groups sit on one panel. The marks of the other two are cleared, so
        // that rifle 0 is the one entry marked.
        ClearHighlight(shotgunSelection, ShotgunImage);
        ClearHighlight(SniperSelection, SniperImage);
        Highlight(RiflesSelection, RifleBtnImage, 0);
    }
    Sound(id == pistol ? &WeaponShopSound::SecondaryWeaponSwitch : &WeaponShopSound::PrimaryWeaponSwitch);
}

void WeaponShop::ShowItem(int id, int i) {
    // The index is checked before the current model is hidden, so a press with a bad number, or
    // one made while a model is moving, leaves the display as it was.
    if (!animate || !Model(id, i)) return;
    SetActive(active3dObject, false);
    PutOnShow(id, i);
    if (id == pistol) {
        Highlight(PistolSelection, PistolImage, i);
    } else {
        // Passing -1 clears the groups of the other classes. Picking shotgun 2 calls Highlight
        // with -1 for rifles, 2 for shotguns and -1 for snipers.
        Highlight(RiflesSelection, RifleBtnImage, id == riffle ? i : -1);
        Highlight(shotgunSelection, ShotgunImage, id == shotgun ? i : -1);
        Highlight(SniperSelection, SniperImage, id == sniper ? i : -1);
    }
    Sound(id == pistol ? &WeaponShopSound::SecondaryWeaponSwitch : &WeaponShopSound::PrimaryWeaponSwitch);
    // On the guided first visit, picking a rifle moves the prompt on from choosing to buying.
    // BuyWeapon closes that second prompt.
    if (id == riffle && SingltonClass::Instance && SingltonClass::Instance->profileData.weaponVisit) {
        SetActive(gunClickPanel, false);
        SetActive(gunBuyClickPanel, true);
    }
}

// Shows weapon i of its class with its catalogue record, saved state and equipped attachments.
void WeaponShop::PutOnShow(int id, int i) {
    WeaponObject* w = Model(id, i);
    const WeaponData* record = JsonClassData::instance ? JsonClassData::instance->GetWeapon(id, i) : nullptr;
    // Both lookups come before any state changes, so after a failure the ids and tempWeaponData
    // still describe one and the same weapon.
    if (!w || !record) {
        Log::Error("Weapon shop: no model or catalogue entry for weapon " + std::to_string(id) + "/" +
                   std::to_string(i));
        return;
    }
    // The ids are set before the calls below, because ShowWeaponData, ShowEquipped and ApplySkin
    // find the weapon through them and not through arguments.
    currentWeaponId = id;
    currentWeaponNo = i;
    active3dObject = w->weapon;
    SetActive(active3dObject, true);
    SetText(weaponName, w->weaponName);
    // The catalogue record is copied. BuyWeapon and the customise panel take their prices from
    // this copy, so it has to change together with the ids.
    tempWeaponData = *record;
    ShowWeaponData();
    ShowEquipped();
    AnimateMainWeapon();
}

// Chooses between the price buttons and the customise button from the saved unlocked flag.
// BuyWeapon calls it again after unlocking, and that is what swaps the buttons. A scope has no
// WeaponProperties, so for a scope this returns without touching anything.
void WeaponShop::ShowWeaponData() {
    WeaponProperties* p = tempWeaponProperties();
    if (!p) return;
    const WeaponData& d = tempWeaponData;
    SetActive(customizeButton, p->unlocked);
    if (p->unlocked) {
        HidePurchaseButtons();
    } else {
        SetActive(goldPriceButton, true);
        SetActive(platinumPriceButton, true);
        if (watchAdButton) watchAdButton->gameObject().SetActive(true);
        SetText(platinumPriceText, std::to_string(d.purchaseWithPlatinum));
        SetText(goldPriceText, std::to_string(d.purchaseWithGold));
        SetText(adPriceText, std::to_string(d.purchaseWithAds));
        SetText(watchedAdText, std::to_string(p->weaponPurchaseWatchedAd));
    }
    // The last value of the list counts as the maximum. With values 20, 30, 40, 50 and level 1 the
    // label reads "30/50" and the bar grows from empty to 0.6 in 0.8 seconds.
    auto stat = [](const Ref<Text>& label, const Ref<Image>& bar, const std::vector<int>& values, int level) {
        // An empty list has no last value and would give the clamp below an upper bound of -1, so
        // label and bar are left alone.
        if (values.empty()) return;
        // A saved level beyond the list shows the last value instead of reading outside it.
        const int v = values[std::clamp(level, 0, static_cast<int>(values.size()) - 1)];
        const int max = values.back();
        SetText(label, std::to_string(v) + "/" + std::to_string(max));
        if (Image* b = bar.get()) {
            b->fillAmount = 0;
            Tween::Float(b, 0, max > 0 ? static_cast<float>(v) / max : 0, 0.8f, [b](float x) { b->fillAmount = x; });
        }
    };
    // The damage figure follows the equipped muzzle and the accuracy figure the attachment from
    // the grip panel. Range has no upgrade and comes from the record alone.
    stat(damageText, damageFillbar, d.muzzleUpgrdes, p->equipMuzzle);
    SetText(rangeText, std::to_string(d.startRange) + "-" + std::to_string(d.endRange) + " ft");
    stat(accuracyText, accuracyFillbar, d.accuracyUpgrdes, p->equipAccuracy);
    stat(magzineText, magzineFillbar, d.magzinePackUpgrdes, p->equipMagzine);
}

// Shows the muzzle and the magazine at their equipped levels and hides the other levels. Since it
// works from the saved state, it also removes a part that was only being previewed.
void WeaponShop::ShowEquipped() {
    WeaponObject* w = Model(currentWeaponId, currentWeaponNo);
    WeaponProperties* p = tempWeaponProperties();
    if (!w || !p) return;
    for (int k = 0; k < static_cast<int>(w->muzzle.size()); ++k) SetActive(w->muzzle[k], k == p->equipMuzzle);
    for (int k = 0; k < static_cast<int>(w->magzine.size()); ++k) SetActive(w->magzine[k], k == p->equipMagzine);
    ApplySkin(p->equipSkin);
}

// Changes the look and never the record, so it serves both for previews and for going back to the
// equipped skin. An index outside the skin list keeps the present material. The material is set on
// those children of the weapon that carry a MeshRenderer.
void WeaponShop::ApplySkin(int skinIndex) {
    WeaponObject* w = Model(currentWeaponId, currentWeaponNo);
    if (!w || !w->weapon || skinIndex < 0 || skinIndex >= static_cast<int>(w->skin.size())) return;
    for (Transform* child : w->weapon->transform().children())
        if (auto* mesh = child->gameObject().GetComponent<MeshRenderer>()) mesh->material = w->skin[skinIndex];
}

void WeaponShop::AnimateMainWeapon() {
    SceneObject* model = active3dObject.get();
    if (!model) return;
    // Tabs and items are locked from here until EndModelAnimation runs, 0.6 seconds later.
    animate = false;
    model->transform().SetLocalEulerAngles({0, 90, 0});
    // The noted resting place is the target, not the present position. If an earlier move was cut
    // short, starting from the present position would shift the model a little further each time.
    auto rest = restPositions_.find(model);
    const glm::vec3 at = rest != restPositions_.end() ? rest->second : model->transform().localPosition();
    // Starts the model at an offset from its resting place and lets the tween bring it back: a
    // model resting at (0, 0, 0) starts at (-2, 1, 1).
    model->transform().SetLocalPosition(at + glm::vec3(-2, 1, 1));
    Tween::LocalMove(model->transform(), at, 0.6f);
    // A call still pending from an earlier model would lift the lock in the middle of this move.
    // The method is named by a string, so renaming it means changing the string as well, and the
    // delay has to match the length of the tween.
    CancelInvoke("EndModelAnimation");
    Invoke("EndModelAnimation", 0.6f);
}

// Unlike the weapon tabs this does not wait for animate. Grenade and med-kit panels need no line
// of their own here, because ShowPackPanel stores the open one in active2dObject.
void WeaponShop::ShowScopePanel() {
    SetActive(weaponNameParent, true);
    SetActive(weaponSkinNameParent, false);
    SetActive(active2dObject, false);
    SetActive(active3dObject, false);
    active2dObject = scopePanel;
    SetActive(scopePanel, true);
    SetActive(propertiesPanel, false);
    // Attachments live in WeaponProperties, which scopes lack, so there is nothing to customise.
    SetActive(customizeButton, false);
    Highlight(SelectionPanelSelected, SelectionPanelImage, 2);
    ShowActiveScope(0);
}

void WeaponShop::ShowActiveScope(int i) {
    if (i < 0 || i >= static_cast<int>(scopes.size())) return;
    GameData* g = Data();
    SetActive(active3dObject, false);
    // This id sends BuyWeapon and BuyWeaponWithAds into their scope branches, and it makes
    // tempWeaponProperties return null.
    currentWeaponId = scope;
    currentWeaponNo = i;
    active3dObject = scopes[i];
    SetActive(active3dObject, true);
    if (i < static_cast<int>(scopesNames.size())) SetText(weaponName, scopesNames[i]);
    const ScopesData& s = weaponJsonData.scopes;
    // Without a record the scope counts as owned. That keeps the else branch below, which reads g,
    // from being reached with a null pointer.
    const bool owned = !g || g->scopes[i].unlocked;
    // A scope missing from any one of the three price lists is shown without purchase buttons.
    if (owned || i >= static_cast<int>(s.purchaseWithGold.size()) || i >= static_cast<int>(s.purchaseWithPlatinum.size()) ||
        i >= static_cast<int>(s.purchaseWithAds.size())) {
        HidePurchaseButtons();
    } else {
        SetActive(goldPriceButton, true);
        SetActive(platinumPriceButton, true);
        if (watchAdButton) watchAdButton->gameObject().SetActive(true);
        SetText(goldPriceText, std::to_string(s.purchaseWithGold[i]));
        SetText(platinumPriceText, std::to_string(s.purchaseWithPlatinum[i]));
        SetText(adPriceText, std::to_string(s.purchaseWithAds[i]));
        SetText(watchedAdText, std::to_string(g->scopes[i].watchedAd));
    }
    Highlight(Scopeselection, ScopeImage, i);
    Sound(&WeaponShopSound::ButtonClick);
}

// The current ids keep naming the last weapon or scope, so the price buttons are hidden here: a
// press on them would still act on that item.
void WeaponShop::ShowPackPanel(Ref<SceneObject>& panel, int tab) {
    SetActive(weaponNameParent, false);
    SetActive(weaponSkinNameParent, false);
    SetActive(active2dObject, false);
    SetActive(active3dObject, false);
    SetActive(propertiesPanel, false);
    HidePurchaseButtons();
    SetActive(customizeButton, false);
    active2dObject = panel;
    SetActive(panel, true);
    Highlight(SelectionPanelSelected, SelectionPanelImage, tab);
    Sound(&WeaponShopSound::ButtonClick);
}

// Puts the same sentence on the message label and the offers page, for example "Not enough gold:
// this costs 500, you have 120." It returns void, which lets callers write it in their return
// statement.
void WeaponShop::NotEnough(const char* currency, int price, int have) {
    Sound(&WeaponShopSound::ButtonClick);
    const std::string why = std::string("Not enough ") + currency + ": this costs " + std::to_string(price) +
                            ", you have " + std::to_string(have) + ".";
    SetText(messageText, why);
    SetActive(notEnoughCoins, true);
    if (OffersManager::instance) OffersManager::instance->ShowOfferData(why);
}

void WeaponShop::ShowParticle(Ref<SceneObject>& particle) {
    if (!particle) return;
    // Switching off first makes an effect that is still active from an earlier purchase go through
    // activation again.
    particle->SetActive(false);
    particle->SetActive(true);
}

// Buys the item on show. The order is to check ownership and price, unlock, charge, save, and then
// redraw from the changed record; each early return comes before anything is charged.
void WeaponShop::BuyWeapon(bool platinum) {
    GameData* g = Data();
    if (!g) return;
    // A reference to the balance in the record, so the subtraction below changes what gets saved.
    int& money = platinum ? g->platinumCoin : g->goldCoins;
    const char* currency = platinum ? "platinum" : "gold";
    if (currentWeaponId == scope) {
        const auto& prices = platinum ? weaponJsonData.scopes.purchaseWithPlatinum : weaponJsonData.scopes.purchaseWithGold;
        const int n = currentWeaponNo;
        if (n < 0 || n >= static_cast<int>(prices.size()) || g->scopes[n].unlocked) return;
        // A balance equal to the price is enough: with 500 coins and a price of 500 the purchase
        // goes through and leaves 0.
        if (money < prices[n]) return NotEnough(currency, prices[n], money);
        g->scopes[n].unlocked = true;
        money -= prices[n];
        SaveLoadManager::SaveGameData(*g);
        HidePurchaseButtons();
    } else {
        WeaponProperties* p = tempWeaponProperties();
        // An owned weapon shows no price; a stray press must not charge for it again.
        if (!p || p->unlocked) return;
        const int price = platinum ? tempWeaponData.purchaseWithPlatinum : tempWeaponData.purchaseWithGold;
        if (money < price) return NotEnough(currency, price, money);
        p->unlocked = true;
        money -= price;
        // Saved after both changes, so the stored record holds the unlock and the payment
        // together.
        SaveLoadManager::SaveGameData(*g);
        ShowParticle(gunPurchasedParticle);
        ShowWeaponData();
    }
    SetText(messageText, "");
    Sound(&WeaponShopSound::BuyButtonSound);
    UpdatePlatinumAndGoldText();
    SetLockImages();
    // Needs no null test, because Data returned a record and it does so only when the singleton
    // exists.
    ProfileData& profile = SingltonClass::Instance->profileData;
    // Only a purchase with gold ends the guided first visit; one with platinum leaves weaponVisit
    // set. The flag belongs to the profile, which is saved separately from the game data.
    if (!platinum && profile.weaponVisit) {
        SetActive(gunBuyClickPanel, false);
        SetActive(backButtonPanel, true);
        profile.weaponVisit = false;
        SaveLoadManager::SaveProfileData(profile);
    }
}

void WeaponShop::ShowAdToBuyWeapon() {
    Sound(&WeaponShopSound::BuyButtonSound);
    auto* ads = DisplayAdsController::instance;
    // Without a connection nothing is counted and no cooldown starts. The memory flag decides only
    // whether an interstitial is requested; the call below runs either way.
    if (!ads || !ads->haveinternet) return;
    if (ads->memeory_OK) ads->ShowInterstitialAd();
    BuyWeaponWithAds();
}

void WeaponShop::BuyWeaponWithAds() {
    GameData* g = Data();
    if (!g) return;
    StartCooldown();
    if (currentWeaponId == scope) {
        const int n = currentWeaponNo;
        const auto& needed = weaponJsonData.scopes.purchaseWithAds;
        if (n < 0 || n >= static_cast<int>(needed.size()) || g->scopes[n].unlocked) return;
        // The count goes up before the comparison. With 3 needed and 2 already counted, this press
        // makes it 3 and unlocks the scope.
        if (++g->scopes[n].watchedAd >= needed[n]) g->scopes[n].unlocked = true;
        // Saved on every press, so progress towards the unlock is kept between sessions.
        // ShowActiveScope then redraws the count, or hides the buttons if the scope is now owned.
        SaveLoadManager::SaveGameData(*g);
        ShowActiveScope(n);
        return;
    }
    WeaponProperties* p = tempWeaponProperties();
    if (!p || p->unlocked) return;
    if (++p->weaponPurchaseWatchedAd >= tempWeaponData.purchaseWithAds) {
        p->unlocked = true;
        ShowParticle(gunPurchasedParticle);
    }
    SaveLoadManager::SaveGameData(*g);
    ShowWeaponData();
    SetLockImages();
}

// The running countdown is stopped first, since two of them would both lower _time and the wait
// would pass twice as fast. _time is not reset here, so a restart in mid-count continues from the
// number reached.
void WeaponShop::StartCooldown() {
    StopRoutine(cooldown_);
    cooldown_ = StartRoutine(Cooldown());
}

// Both advert buttons rest while the count runs down, one step a second.
Routine WeaponShop::Cooldown() {
    // Starting from 9 there are nine waits of one second. The pass that finds 0 hides the labels,
    // enables the buttons and ends the routine.
    for (;;) {
        const std::string left = std::to_string(_time) + " Sec";
        SetText(weaponAdTime, left);
        SetText(customizeAdTime, left);
        const bool waiting = _time > 0;
        for (const Ref<Text>* label : {&weaponAdTime, &customizeAdTime})
            if (*label) (*label)->gameObject().SetActive(waiting);
        for (const Ref<Button>* b : {&watchAdButton, &customizeWatchAdButton})
            if (*b) (*b)->SetInteractable(!waiting);
        if (!waiting) {
            // Refills the count on the way out, so the next StartCooldown begins with a full wait.
            _time = 9;
            co_return;
        }
        co_await WaitForSeconds(1);
        --_time;
    }
}

void WeaponShop::BackButton() {
    if (auto* ads = DisplayAdsController::instance; ads && ads->memeory_OK) {
        ads->DestroyBannerAd();
        ads->RequestSmallBannerAd();
        ads->ShowInterstitialAd();
    }
    Sound(&WeaponShopSound::ButtonClick);
    // The button has two meanings. From the weapon lists it loads the main menu; with the
    // customise panel open it only returns to the lists.
    if (!CustomizePanelopen) {
        SetActive(loadingCanvas, true);
        StartRoutine(Loading::LoadRoutine(Loading::kMainMenuScene, 1, slider));
        return;
    }
    BackToLoadOut();
    CustomizePanelopen = false;
}

void WeaponShop::BackToLoadOut() {
    const bool weapon = currentWeaponId != scope;
    if (weapon) {
        SetActive(customizePanel, false);
        SetActive(selectionPanel, true);
        SetActive(weaponNameParent, true);
        SetActive(weaponSkinNameParent, false);
        SetActive(active2dObject, false);
        active2dObject = currentWeaponId == pistol ? pistolPanel : rifflePanel;
        SetActive(active2dObject, true);
        // Attachments and skins that were looked at but not equipped are replaced by the saved
        // ones.
        if (WeaponProperties* p = tempWeaponProperties()) ApplySkin(p->equipSkin);
        ShowEquipped();
    }
    // The bars may still show a previewed level, so they are filled again from the equipped
    // levels.
    ShowWeaponData();
    // The muzzle and magazine panels, and purchases made in the customise panel, set this flag to
    // false without a timer to restore it. Without this line the weapon tabs would stay locked.
    animate = true;
    Sound(&WeaponShopSound::ButtonClick);
}

void WeaponShop::ShowFreeGift() {
    Sound(&WeaponShopSound::ButtonClick);
    if (OffersManager::instance) SetActive(OffersManager::instance->freeGift, true);
}

// A general close handler for any panel handed to it; with null it only plays the click.
void WeaponShop::PanelFalse(SceneObject* obj) {
    Sound(&WeaponShopSound::ButtonClick);
    if (obj) obj->SetActive(false);
}
