#pragma once
// The main menu: its canvases, the soldier shown behind it, the walkthrough hints of a first-time
// player, and the ways out of the menu (shop, offers, achievements, free gift, alerts, settings).
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Canvas;
class MMSoundmanger;
class Slider;
class Text;

class MenuManager : public Component {
public:
    // Set in Awake and cleared in OnDestroy, so it is null while no menu is loaded. Users must
    // check it.
    static inline MenuManager* instance = nullptr;
    Ref<SceneObject> menuCanvas;
    Ref<SceneObject> character;
    // OffersManager::HideData looks at this canvas, levelCanvas and loadoutCanvas: while one of
    // them shows, closing a panel does not bring menuCanvas back.
    Ref<SceneObject> seasonCanvas;
    Ref<SceneObject> levelCanvas;
    Ref<SceneObject> loadoutCanvas;
    Ref<MMSoundmanger> soundManger;
    Ref<SceneObject> loading;
    Ref<Slider> slider;
    // The objects from here to nextButtonForPlay are hints, one for a step of a walkthrough. They
    // are separate from the buttons' own click methods, several of which have nearly the same
    // name.
    Ref<SceneObject> playerProfleClick;
    Ref<SceneObject> changeNameClick;
    Ref<SceneObject> avatarPanelClick;
    Ref<SceneObject> avatarSetClick;
    Ref<SceneObject> playerProfileBackClick;
    Ref<SceneObject> weaponShopClick;
    Ref<SceneObject> campaignClick;
    Ref<SceneObject> chapterClick;
    Ref<SceneObject> levelClick;
    Ref<SceneObject> nextButtonClick;
    Ref<SceneObject> primaryLoadout;
    Ref<SceneObject> secondaryLoadoutButtonClick;
    Ref<SceneObject> secondaryLoadout;
    Ref<SceneObject> nextButtonForPlay;
    Ref<SceneObject> alertPanel;
    Ref<Text> alertText;
    Ref<Canvas> settingsCanvas;

    void MenuActive();
    void WeaponShop();
    // The training ground, free of energy: its only level, through the loading screen.
    void Training();
    void quit();
    void Share() {}
    void ShowOffers();
    void ShowAchievements();
    void ShowFreeGift();
    void ShowDailyReward();
    void ShowAlertPanel(const std::string& msg);
    void AlertPanelBack();
    void SettingsPanelOpen();
    void SettingsPanelClose();
    void ShowAdmob();
    void ShowRectAngleBanner() {}
    void HideRectAngleBanner() {}
    void showsmallbanner() {}
    void Hidesmallbanner() {}
    void SendAnalytics(const std::string&) {}

    void CampaginButtonClick();
    void ChapterButtonClick();
    void LevelButtonClick();
    void NextButtonClick();
    void PrimaryButtonClick();
    void SecondaryLoadoutPanelButtonClick();
    void SecondaryButtonClick();
    void PlayerProfileButtonClick();
    void AvatarPanelButtonClick();
    void AvatarSetClick();

    static void Describe(TypeBuilder<MenuManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A coroutine: calling it is not enough, it has to be handed to StartRoutine.
    Routine OpenLevelSelect();
    // One walkthrough step: acts only while `flag` is set.
    void Hint(bool flag, Ref<SceneObject>& hide, Ref<SceneObject>& show);
};
