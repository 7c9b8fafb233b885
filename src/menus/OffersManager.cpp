/*
 * Runs the overlay that stays alive across scenes and opens its panels over whatever scene is
 * loaded. Most panels go through OpenOver, which hides the main menu, shows the top bar and
 * refreshes the currency, and HideData undoes this for all of them at once. The offers page adds
 * tabs, switched by ShowTab, and a weapon carousel moved by MoveCards under the nextAllow lock.
 * Reward particles and rewarded adverts each pass through one shared helper, so the public methods
 * only choose the template or the kind of reward.
 */
#include "menus/OffersManager.h"

#include "ads/DisplayAdsController.h"
#include "ads/RewardedAdsController.h"
#include "data/SingltonClass.h"
#include "effects/TweenUIParticle.h"
#include "menus/AchievementPanel.h"
#include "menus/CurrencyBarHandler.h"
#include "menus/EnergybarHandler.h"
#include "menus/MenuManager.h"
#include "mission/GameplayManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Ui.h"

NF_REGISTER(OffersManager)

void OffersManager::Describe(TypeBuilder<OffersManager>& t) {
    using O = OffersManager;
    // ShowOfferData has two overloads, so its entry needs a cast to choose the one without an
    // argument.
    t.Field("topLine", &O::topLine)
        .Field("offersData", &O::offersData)
        .Field("reasonText", &O::reasonText)
        .Field("achievementPanel", &O::achievementPanel)
        .Field("freeGift", &O::freeGift)
        .Field("dailyReward", &O::dailyReward)
        .Field("sniperPanel", &O::sniperPanel)
        .Field("SideBarHl", &O::SideBarHl)
        .Field("Sidebar", &O::Sidebar)
        .Field("GoldPanel", &O::GoldPanel)
        .Field("PlatinumPanel", &O::PlatinumPanel)
        .Field("WeaponPanel", &O::WeaponPanel)
        .Field("WeaponOffers", &O::WeaponOffers)
        .State("Currentweaponoffer", &O::Currentweaponoffer)
        .State("nextAllow", &O::nextAllow)
        .Field("goldParticleTemplate", &O::goldParticleTemplate)
        .Field("platinumParticleTemplate", &O::platinumParticleTemplate)
        .Field("adrenalineParticleTemplate", &O::adrenalineParticleTemplate)
        .Field("grenadeParticleTemplate", &O::grenadeParticleTemplate)
        .Field("molotovParticleTemplate", &O::molotovParticleTemplate)
        .Field("goldSeekTarget", &O::goldSeekTarget)
        .Field("platinumSeekTarget", &O::platinumSeekTarget)
        .Field("lastParticleParent", &O::lastParticleParent)
        .State("obj", &O::obj)
        .Field("notEnoughEnergyPanel", &O::notEnoughEnergyPanel)
        .Field("energyPanel", &O::energyPanel)
        .State("giveXp", &O::giveXp)
        .Op("UpdateCurrency", &O::UpdateCurrency)
        .Op("ShowOfferData", static_cast<void (O::*)()>(&O::ShowOfferData))
        .Op("ShowOfferDataFromMainmenu", &O::ShowOfferDataFromMainmenu)
        .Op("ShowEnergyData", &O::ShowEnergyData)
        .Op("ShowAchievementPanel", &O::ShowAchievementPanel)
        .Op("ShowFreeGift", &O::ShowFreeGift)
        .Op("ShowDailyReward", &O::ShowDailyReward)
        .Op("HideData", &O::HideData)
        .Op("ONClickGold", &O::ONClickGold)
        .Op("ONClickPlat", &O::ONClickPlat)
        .Op("ONCLickWeopn", &O::ONCLickWeopn)
        .Op("OnClickSidebar", &O::OnClickSidebar)
        .Op("Left", &O::Left)
        .Op("Right", &O::Right)
        .Op("AllowNext", &O::AllowNext)
        .Op("GetFreeGold", &O::GetFreeGold)
        .Op("GetFreePlatinum", &O::GetFreePlatinum)
        .Op("GetEnergyWithAd", &O::GetEnergyWithAd)
        .Op("SetParticleParentTransform", &O::SetParticleParentTransform)
        .Op("ShowGoldParticles", &O::ShowGoldParticles)
        .Op("ShowPlatinumParticles", &O::ShowPlatinumParticles)
        .Op("ShowAdrenalineParticles", &O::ShowAdrenalineParticles)
        .Op("ShowGrenadeParticles", &O::ShowGrenadeParticles)
        .Op("ShowMolotovParticles", &O::ShowMolotovParticles);
}

namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
bool Showing(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void OffersManager::Awake() {
    // Each scene may bring its own copy. A later copy destroys its whole object and returns before
    // touching instance or nextAllow, so the first one and its state survive.
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
    nextAllow = true;
}

void OffersManager::Start() {
    // The first card on show, the others waiting off to the right.
    for (std::size_t i = 0; i < WeaponOffers.size(); ++i)
        if (RectTransform* card = WeaponOffers[i].get())
            card->anchoredPosition.x = static_cast<int>(i) == Currentweaponoffer ? 0 : kCardOffset;
}

void OffersManager::OnDestroy() {
    // A destroyed duplicate also gets here, and must not clear the pointer to the surviving
    // instance.
    if (instance == this) instance = nullptr;
}

// The bar wakes with the top bar; until it is first shown its handler is reached through it.
void OffersManager::UpdateCurrency() {
    CurrencyBarHandler* bar = CurrencyBarHandler::instance;
    if (!bar && topLine) bar = topLine->GetComponent<CurrencyBarHandler>();
    if (bar) bar->updateAmount();
}

// A panel of the layer opened over the main menu takes the menu's place.
void OffersManager::OpenOver(const Ref<SceneObject>& panel) {
    if (MenuManager* menu = MenuManager::instance) SetActive(menu->menuCanvas, false);
    // The top bar is switched on before the update, which gives its currency handler the chance to
    // wake and register first.
    SetActive(topLine, true);
    UpdateCurrency();
    SetActive(panel, true);
}

void OffersManager::ShowOfferData() { ShowOfferData(""); }

// Opens the offers page on the gold tab. The reason is written at each opening, so text from an
// earlier failed purchase does not stay on the page.
void OffersManager::ShowOfferData(const std::string& reason) {
    SetActive(energyPanel, false);
    if (Text* t = reasonText.get()) t->SetText(reason);
    OpenOver(offersData);
    ONClickGold(0);
}

void OffersManager::ShowOfferDataFromMainmenu() {
    ShowOfferData();
    // Has to come second, because ShowOfferData ends by selecting the gold tab.
    ONCLickWeopn(2);
}

// Energy and offers replace each other: each hides the other's panel before opening its own.
void OffersManager::ShowEnergyData() {
    SetActive(offersData, false);
    OpenOver(energyPanel);
    if (auto* energy = GetComponent<EnergybarHandler>()) energy->UpdateAllEnergy();
}

void OffersManager::ShowAchievementPanel() {
    SetActive(energyPanel, false);
    SetActive(offersData, false);
    OpenOver(achievementPanel);
    // The list is scrolled only after OpenOver has made the panel active.
    if (AchievementPanel* list = achievementPanel ? achievementPanel->GetComponent<AchievementPanel>() : nullptr)
        list->ScrollToAcheivement();
}

void OffersManager::ShowFreeGift() { OpenOver(freeGift); }
void OffersManager::ShowDailyReward() { OpenOver(dailyReward); }

// Closes every panel of the layer, open or not, so callers need not know which one is showing.
void OffersManager::HideData() {
    for (auto* panel : {&energyPanel, &notEnoughEnergyPanel, &offersData, &achievementPanel, &freeGift, &dailyReward,
                        &sniperPanel})
        SetActive(*panel, false);
    // The main canvas returns only when no other menu screen is up. Closing the energy panel over
    // level select, for example, must not put the main menu on top of it.
    if (MenuManager* menu = MenuManager::instance)
        if (!Showing(menu->seasonCanvas) && !Showing(menu->levelCanvas) && !Showing(menu->loadoutCanvas))
            SetActive(menu->menuCanvas, true);
    // During a mission the top bar goes away with the panels. In the menu it stays.
    if (GameplayManager::Instance && GameplayManager::Instance->isActiveAndEnabled()) SetActive(topLine, false);
}

// Marks one sidebar entry as chosen: its highlight goes on and its normal image goes off.
// Everything is reset first, so at most one entry is marked.
void OffersManager::OnClickSidebar(int num) {
    for (auto& h : SideBarHl) SetActive(h, false);
    for (auto& img : Sidebar)
        if (img) img->SetEnabled(true);
    // A negative number just clears the marking. It must be caught before the cast, which would
    // turn it into a huge index.
    if (num < 0) return;
    auto i = static_cast<std::size_t>(num);
    // The two lists are checked separately, as they may differ in length.
    if (i < SideBarHl.size()) SetActive(SideBarHl[i], true);
    if (i < Sidebar.size() && Sidebar[i]) Sidebar[i]->SetEnabled(false);
}

void OffersManager::ShowTab(int num, const Ref<SceneObject>& panel) {
    OnClickSidebar(num);
    // Panels are compared by address, so the argument must be one of these three members itself. A
    // copy of the reference would match none of them and hide all three tabs.
    for (auto* p : {&GoldPanel, &PlatinumPanel, &WeaponPanel}) SetActive(*p, p == &panel);
}

void OffersManager::ONClickGold(int num) { ShowTab(num, GoldPanel); }
void OffersManager::ONClickPlat(int num) { ShowTab(num, PlatinumPanel); }
void OffersManager::ONCLickWeopn(int num) { ShowTab(num, WeaponPanel); }

// Right shows the card before, Left the card after; a press during a move only restarts the lock.
void OffersManager::MoveCards(int step) {
    const int n = static_cast<int>(WeaponOffers.size());
    if (nextAllow && n > 0) {
        // The old card leaves on one side and the new one enters from the other. Left from card 0
        // of 3 sends card 0 to 1250 and brings card 1 in from -1250.
        const float out = step > 0 ? kCardOffset : -kCardOffset;
        auto slide = [](RectTransform* card, float x) {
            Tween::Float(card, card->anchoredPosition.x, x, kCardMove,
                         [card](float v) { card->anchoredPosition.x = v; });
        };
        if (RectTransform* card = WeaponOffers[static_cast<std::size_t>(Currentweaponoffer % n)].get()) slide(card, out);
        // Wraps in both directions. In C++ the remainder of a negative number is negative, hence
        // the added n: Right from card 0 of 3 gives (-1 + 3) % 3 = 2.
        Currentweaponoffer = ((Currentweaponoffer + step) % n + n) % n;
        if (RectTransform* card = WeaponOffers[static_cast<std::size_t>(Currentweaponoffer)].get()) {
            // Placed at the entry side before sliding, because the card may be resting on either
            // side from an earlier move.
            card->anchoredPosition.x = -out;
            slide(card, 0);
        }
    }
    nextAllow = false;
    // The earlier timer is dropped so that it cannot open the lock too soon. The lock lasts as
    // long as a slide, 0.5 seconds after the latest press.
    CancelInvoke("AllowNext");
    Invoke("AllowNext", kCardMove);
}

void OffersManager::Right() { MoveCards(-1); }
void OffersManager::Left() { MoveCards(1); }

// Remembers where the next particles should start, for callers of the Show methods that pass no
// rect.
void OffersManager::SetParticleParentTransform(RectTransform* rect) { lastParticleParent = rect; }

void OffersManager::ShowParticles(const Ref<SceneObject>& particleTemplate, RectTransform* rect) {
    // An explicit rect wins over the remembered one. With neither, or with no template, nothing is
    // created.
    RectTransform* parent = rect ? rect : lastParticleParent.get();
    if (!particleTemplate || !parent) return;
    SceneObject* copy = SceneLoader::Instantiate(*particleTemplate, {0, 0, 0}, glm::quat(1, 0, 0, 0), &parent->transform());
    if (!copy) return;
    // Centres the copy on its parent's anchor, whatever offset the template was saved with.
    if (auto* rt = copy->GetComponent<RectTransform>()) rt->anchoredPosition = {0, 0};
    // The copy may come from a switched-off template, so it is activated before its flight is
    // launched.
    copy->SetActive(true);
    // Refers to the latest copy only; earlier ones may still be in flight.
    obj = copy;
    if (auto* flight = copy->GetComponent<TweenUIParticle>()) flight->Launch();
}

void OffersManager::ShowGoldParticles(RectTransform* rect) { ShowParticles(goldParticleTemplate, rect); }
void OffersManager::ShowPlatinumParticles(RectTransform* rect) { ShowParticles(platinumParticleTemplate, rect); }
void OffersManager::ShowAdrenalineParticles(RectTransform* rect) { ShowParticles(adrenalineParticleTemplate, rect); }
void OffersManager::ShowGrenadeParticles(RectTransform* rect) { ShowParticles(grenadeParticleTemplate, rect); }
void OffersManager::ShowMolotovParticles(RectTransform* rect) { ShowParticles(molotovParticleTemplate, rect); }

// Other numbers show nothing. No rect is passed on, so the particles start at lastParticleParent.
void OffersManager::ShowConsumableParticles(int kind) {
    if (kind == 0) ShowAdrenalineParticles();
    if (kind == 1) ShowGrenadeParticles();
    if (kind == 2) ShowMolotovParticles();
}

namespace {
// Asks for a rewarded advert, or does nothing when the controller is missing or the memory check
// fails. No reward is given here.
void ShowRewarded(RewardedAdsController::AdCalling kind) {
    auto* rewarded = RewardedAdsController::instance;
    if (!rewarded || !DisplayAdsController::MemoryOK()) return;
    // The kind is stored before the advert is requested, so it is already in place when
    // ShowRewardedAd runs.
    rewarded->currentAdCall = kind;
    rewarded->ShowRewardedAd();
}
}  // namespace

void OffersManager::GetFreeGold() { ShowRewarded(RewardedAdsController::AdCalling::freeGold); }
void OffersManager::GetFreePlatinum() { ShowRewarded(RewardedAdsController::AdCalling::freePlatinum); }
void OffersManager::GetEnergyWithAd() { ShowRewarded(RewardedAdsController::AdCalling::energyRefill); }
