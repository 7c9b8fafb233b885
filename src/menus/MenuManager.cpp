/*
 * Drives the main menu by switching canvases on and off and by moving first-time players through a
 * chain of hint markers. Awake and Start both look at playNextLevel: when it is set the level
 * select opens by itself, otherwise the menu appears after a short delay. The hint handlers read
 * flags in the shared profile and pass control from one marker to the next, each click hiding its
 * own marker and showing the following one. The offers, achievement, gift and reward pages belong
 * to the OffersManager overlay, so those buttons hide the menu canvas and hand over to it.
 */
#include "menus/MenuManager.h"

#include "ads/DisplayAdsController.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/EnergybarHandler.h"
#include "menus/MMSoundmanger.h"
#include "menus/OffersManager.h"
#include "menus/Loading.h"
#include "mission/GameplayManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/Ui.h"

NF_REGISTER(MenuManager)

namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    // Unset references are skipped, so a scene may leave out markers or panels without each caller
    // checking.
    if (o) o->SetActive(on);
}
// Points into the shared profile rather than at a copy, so a change made through it is seen
// everywhere at once. It is null while there is no SingltonClass instance, which callers must
// test.
ProfileData* Profile() { return SingltonClass::Instance ? &SingltonClass::Instance->profileData : nullptr; }
}  // namespace

void MenuManager::Describe(TypeBuilder<MenuManager>& t) {
    using M = MenuManager;
    t.Field("menuCanvas", &M::menuCanvas)
        .Field("character", &M::character)
        .Field("seasonCanvas", &M::seasonCanvas)
        .Field("levelCanvas", &M::levelCanvas)
        .Field("loadoutCanvas", &M::loadoutCanvas)
        .Field("soundManger", &M::soundManger)
        .Field("loading", &M::loading)
        .Field("slider", &M::slider)
        .Field("playerProfleClick", &M::playerProfleClick)
        .Field("changeNameClick", &M::changeNameClick)
        .Field("avatarPanelClick", &M::avatarPanelClick)
        .Field("avatarSetClick", &M::avatarSetClick)
        .Field("playerProfileBackClick", &M::playerProfileBackClick)
        .Field("weaponShopClick", &M::weaponShopClick)
        .Field("campaignClick", &M::campaignClick)
        .Field("chapterClick", &M::chapterClick)
        .Field("levelClick", &M::levelClick)
        .Field("nextButtonClick", &M::nextButtonClick)
        .Field("primaryLoadout", &M::primaryLoadout)
        .Field("secondaryLoadoutButtonClick", &M::secondaryLoadoutButtonClick)
        .Field("secondaryLoadout", &M::secondaryLoadout)
        .Field("nextButtonForPlay", &M::nextButtonForPlay)
        .Field("alertPanel", &M::alertPanel)
        .Field("alertText", &M::alertText)
        .Field("settingsCanvas", &M::settingsCanvas)
        .Op("MenuActive", &M::MenuActive)
        .Op("WeaponShop", &M::WeaponShop)
        .Op("Training", &M::Training)
        .Op("quit", &M::quit)
        .Op("Share", &M::Share)
        .Op("ShowOffers", &M::ShowOffers)
        .Op("ShowDailyReward", &M::ShowDailyReward)
        .Op("ShowAchievements", &M::ShowAchievements)
        .Op("ShowFreeGift", &M::ShowFreeGift)
        .Op("ShowAlertPanel", &M::ShowAlertPanel)
        .Op("AlertPanelBack", &M::AlertPanelBack)
        .Op("SettingsPanelOpen", &M::SettingsPanelOpen)
        .Op("SettingsPanelClose", &M::SettingsPanelClose)
        .Op("ShowAdmob", &M::ShowAdmob)
        .Op("ShowRectAngleBanner", &M::ShowRectAngleBanner)
        .Op("HideRectAngleBanner", &M::HideRectAngleBanner)
        .Op("showsmallbanner", &M::showsmallbanner)
        .Op("Hidesmallbanner", &M::Hidesmallbanner)
        .Op("SendAnalytics", &M::SendAnalytics)
        .Op("CampaginButtonClick", &M::CampaginButtonClick)
        .Op("ChapterButtonClick", &M::ChapterButtonClick)
        .Op("LevelButtonClick", &M::LevelButtonClick)
        .Op("NextButtonClick", &M::NextButtonClick)
        .Op("PrimaryButtonClick", &M::PrimaryButtonClick)
        .Op("SecondaryLoadoutPanelButtonClick", &M::SecondaryLoadoutPanelButtonClick)
        .Op("SecondaryButtonClick", &M::SecondaryButtonClick)
        .Op("PlayerProfileButtonClick", &M::PlayerProfileButtonClick)
        .Op("AvatarPanelButtonClick", &M::AvatarPanelButtonClick)
        .Op("AvatarSetClick", &M::AvatarSetClick);
}

void MenuManager::Awake() {
    instance = this;
    // The flag is only read here. Start needs it again to choose the same path, so clearing it at
    // this point would open the ordinary menu setup without MenuActive ever having been scheduled.
    const bool nextLevel = SingltonClass::Instance && SingltonClass::Instance->gameData.playNextLevel;
    if (!nextLevel) Invoke("MenuActive", 0.7f);
    DisplayAdsController::RefreshMemoryGate(true);
}

void MenuManager::OnDestroy() {
    // A newer menu may already have put itself in instance by the time this one is destroyed; the
    // comparison keeps that pointer from being wiped.
    if (instance == this) instance = nullptr;
}

void MenuManager::Start() {
    if (SingltonClass::Instance && SingltonClass::Instance->gameData.playNextLevel) {
        // Cleared before the routine starts, so the jump to the level select happens once and the
        // next visit shows the normal menu.
        SingltonClass::Instance->gameData.playNextLevel = false;
        StartRoutine(OpenLevelSelect());
        // The top bar is not touched on this path, because OpenLevelSelect shows and refreshes it
        // itself after its second wait.
        return;
    }
    OffersManager* offers = OffersManager::instance;
    if (!offers) {
        Log::Error("Main menu: no offers layer for the top bar and energy cells");
        return;
    }
    SetActive(offers->topLine, true);
    offers->UpdateCurrency();
    if (auto* energy = offers->GetComponent<EnergybarHandler>()) energy->UpdateAllEnergy();
}

Routine MenuManager::OpenLevelSelect() {
    // Both waits count real seconds rather than game time. The level canvas appears after 0.1 s
    // and the top bar about 0.5 s later.
    co_await WaitForSecondsRealtime(0.1f);
    SetActive(levelCanvas, true);
    SetActive(character, false);
    SetActive(menuCanvas, false);
    co_await WaitForSecondsRealtime(0.5f);
    // The overlay is looked up after the waits, not before, so the pointer is current when it is
    // used.
    if (OffersManager* offers = OffersManager::instance) {
        SetActive(offers->topLine, true);
        offers->UpdateCurrency();
        if (auto* energy = offers->GetComponent<EnergybarHandler>()) energy->UpdateAllEnergy();
    }
}

void MenuManager::MenuActive() {
    SetActive(menuCanvas, true);
    if (MMSoundmanger* s = soundManger.get()) s->PlayBack();
    const ProfileData* p = Profile();
    if (!p) return;
    // At most one hint is shown, in a fixed priority: with both campaignWalkThrough and
    // profileVisit set, only the campaign marker appears. The profile and weapon markers get their
    // turn on a later call, once the flags ahead of them are clear.
    if (p->campaignWalkThrough)
        SetActive(campaignClick, true);
    else if (p->profileVisit)
        SetActive(playerProfleClick, true);
    else if (p->weaponVisit)
        SetActive(weaponShopClick, true);
}

void MenuManager::WeaponShop() {
    SetActive(loading, true);
    // The shop loads from within the menu, with the menu's own panel and slider and a first wait
    // of 1, instead of passing through the loading screen as Training does.
    StartRoutine(Loading::LoadRoutine(Loading::kShopScene, 1, slider));
}

void MenuManager::Training() {
    // Set before the scene opens, so a level number left from a campaign mission, 1 or 2, does not
    // carry over into training.
    GameplayManager::LevelCurrentLevel = 0;
    Loading::Open(Loading::kTrainingScene);
}

void MenuManager::quit() { Device::Quit(); }

void MenuManager::ShowOffers() {
    SetActive(menuCanvas, false);
    if (OffersManager::instance) OffersManager::instance->ShowOfferDataFromMainmenu();
}

void MenuManager::ShowAchievements() {
    SetActive(menuCanvas, false);
    if (OffersManager::instance) OffersManager::instance->ShowAchievementPanel();
}

void MenuManager::ShowFreeGift() {
    SetActive(menuCanvas, false);
    if (OffersManager::instance) OffersManager::instance->ShowFreeGift();
}

void MenuManager::ShowDailyReward() {
    SetActive(menuCanvas, false);
    if (OffersManager::instance) OffersManager::instance->ShowDailyReward();
}

void MenuManager::ShowAlertPanel(const std::string& msg) {
    // The canvas and the character are hidden together here, and AlertPanelBack brings back the
    // same two; a change to one method needs the matching change in the other.
    SetActive(menuCanvas, false);
    SetActive(character, false);
    // The text is set before the panel is shown, so the panel does not appear with the previous
    // message.
    if (Text* t = alertText.get()) t->SetText(msg);
    SetActive(alertPanel, true);
}

void MenuManager::AlertPanelBack() {
    SetActive(menuCanvas, true);
    SetActive(character, true);
    SetActive(alertPanel, false);
}

void MenuManager::SettingsPanelOpen() {
    // The settings canvas is not activated or deactivated. Overlay mode draws it on top of the
    // screen, and closing returns it to camera mode, so its objects stay alive in between.
    if (Canvas* c = settingsCanvas.get()) c->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
}

void MenuManager::SettingsPanelClose() {
    if (Canvas* c = settingsCanvas.get()) c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
}

void MenuManager::ShowAdmob() {
    // If the memory gate refuses, the click simply does nothing.
    if (DisplayAdsController::MemoryOK()) DisplayAdsController::instance->ShowInterstitialAd();
}

void MenuManager::Hint(bool flag, Ref<SceneObject>& hide, Ref<SceneObject>& show) {
    // With the flag clear neither object changes, so an ordinary click by an experienced player
    // leaves the markers as they are.
    if (!flag) return;
    SetActive(hide, false);
    SetActive(show, true);
}

void MenuManager::CampaginButtonClick() {
    if (auto* p = Profile()) Hint(p->campaignWalkThrough, campaignClick, chapterClick);
}
void MenuManager::ChapterButtonClick() {
    if (auto* p = Profile()) Hint(p->campaignWalkThrough, chapterClick, levelClick);
}
void MenuManager::LevelButtonClick() {
    ProfileData* p = Profile();
    if (!p || !p->campaignWalkThrough) return;
    // The campaign chain ends with this swap. The literal true is enough because the flag was
    // tested just above.
    Hint(true, levelClick, nextButtonClick);
    // Clearing and saving the flag makes the campaign hints a one-time affair, and it also frees
    // the level list, which stays unscrollable while the flag is set when that screen starts.
    p->campaignWalkThrough = false;
    SaveLoadManager::SaveProfileData(*p);
}
void MenuManager::NextButtonClick() {
    // From here on the chain depends on gunSelectionHelp, since campaignWalkThrough was cleared
    // one step earlier. The markers run from the next button through primary and secondary weapon
    // to the play button, and none of these steps clears the flag.
    if (auto* p = Profile()) Hint(p->gunSelectionHelp, nextButtonClick, primaryLoadout);
}
void MenuManager::PrimaryButtonClick() {
    if (auto* p = Profile()) Hint(p->gunSelectionHelp, primaryLoadout, secondaryLoadoutButtonClick);
}
void MenuManager::SecondaryLoadoutPanelButtonClick() {
    if (auto* p = Profile()) Hint(p->gunSelectionHelp, secondaryLoadoutButtonClick, secondaryLoadout);
}
void MenuManager::SecondaryButtonClick() {
    if (auto* p = Profile()) Hint(p->gunSelectionHelp, secondaryLoadout, nextButtonForPlay);
}
void MenuManager::PlayerProfileButtonClick() {
    if (auto* p = Profile()) Hint(p->profileVisit, playerProfleClick, changeNameClick);
}
void MenuManager::AvatarPanelButtonClick() {
    // This step has no marker to hide, so it shows its own directly instead of going through Hint.
    if (auto* p = Profile(); p && p->profileVisit) SetActive(avatarPanelClick, true);
}
void MenuManager::AvatarSetClick() {
    // Last swap of the profile chain; profileVisit is read but not cleared by these handlers.
    if (auto* p = Profile()) Hint(p->profileVisit, avatarPanelClick, avatarSetClick);
}
