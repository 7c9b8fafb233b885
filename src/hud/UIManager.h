#pragma once
// The mission HUD. It owns no game rules: the mission controller, the event hub and the weapons tell it
// what to show.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class Animator;
class Button;
class Image;
class Loading;
class MissionStartPanelUI;
class ObjectiveMarker;
class Text;
class Toggle;
class TouchControlsManager;
class UIPopUpText;

// One secondary-objective row: its label and its check.
struct ObjectiveRow {
    Ref<Text> label;
    Ref<Toggle> check;
    static void Describe(TypeBuilder<ObjectiveRow>& t);
};

struct ObjectiveUI {
    std::vector<ObjectiveRow> objective;
    static void Describe(TypeBuilder<ObjectiveUI>& t);
};

struct QuickActionUI {
    Ref<SceneObject> actionPanel;
    Ref<Button> jumpActionBtn;
    Ref<Button> slideActionBtn;
    static void Describe(TypeBuilder<QuickActionUI>& t);
};

struct TaskEventUI {
    Ref<SceneObject> executeBtn;
    static void Describe(TypeBuilder<TaskEventUI>& t);
};

// One row per ally. SelectAllyUI flips commandContainer, and SelectAllyCommandUI closes it in each
// row.
struct AllyControlUI {
    Ref<SceneObject> allyContainer;
    Ref<SceneObject> commandContainer;
    static void Describe(TypeBuilder<AllyControlUI>& t);
};

// The select methods enable one button and disable the other, so the weapon in hand cannot be
// chosen again.
struct WeaponSelectUI {
    Ref<Button> primaryBtn;
    Ref<Button> secondaryBtn;
    static void Describe(TypeBuilder<WeaponSelectUI>& t);
};

// The kill notification: a label below it and an animator with the state "Notification".
struct Notifications {
    Ref<SceneObject> killPanel;
    static void Describe(TypeBuilder<Notifications>& t);
};

// Full pictures that are flashed by setting their alpha and fading it to 0. Their objects must be
// active in the scene, because a flash does not activate them.
struct Overlays {
    Ref<Image> hurtOverlay;
    Ref<Image> enemyKillOverlay;
    Ref<Image> recoverHealth;
    Ref<Image> bloodOverlay;
    static void Describe(TypeBuilder<Overlays>& t);
};

// Both clips are played at volume 1 through SoundManager; OnPause uses buttonSound for opening and
// closeSound for closing.
struct UISounds {
    AssetRef<AudioClip> buttonSound;
    AssetRef<AudioClip> closeSound;
    static void Describe(TypeBuilder<UISounds>& t);
};

struct Perks {
    Ref<SceneObject> healthKitBtn;
    Ref<SceneObject> grenadeBtn;
    static void Describe(TypeBuilder<Perks>& t);
};

class UIManager : public Component {
public:
    // Null before the first HUD wakes and after the current one is destroyed, so callers must
    // check it.
    static inline UIManager* Instance = nullptr;

    Ref<SceneObject> controls;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> indicatorCanvas;
    Ref<TouchControlsManager> touchControlsManager;
    Ref<UIPopUpText> m_UIPopUpText;
    Ref<Text> timerText;
    Ref<Image> healthBar;
    Ref<Image> AllyhealthBar;
    Ref<SceneObject> crosshair;
    Ref<SceneObject> ignoreCrosshair;
    Ref<Animator> crosshairAnimator;
    Ref<Image> hitmark;
    Ref<Toggle> autoFireToggle;
    Ref<SceneObject> interactButton;
    Ref<MissionStartPanelUI> missionStartPanelUI;
    Ref<Loading> loading;
    Ref<SceneObject> missionCompletePanel;
    Ref<SceneObject> missionObjectivePanel;
    Ref<SceneObject> playerDeathPanel;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> filmPanel;
    std::vector<AllyControlUI> allyControlUI;
    Ref<SceneObject> scopePanel;
    // By scope id; child 1 of each is its lock icon, child 2 its "not compatible" cover.
    std::vector<Ref<Button>> scopes;
    WeaponSelectUI weaponSelectUI;
    ObjectiveUI objectiveUI;
    Notifications notificationUI;
    QuickActionUI quickActionUI;
    TaskEventUI taskEventUI;
    // The full-screen fade picture.
    Ref<Image> fader;
    Overlays overlay;
    Perks perks;
    // Its first child carries the fill image.
    Ref<SceneObject> reloadBar;
    UISounds uiSounds;
    Ref<Text> medkitText;
    Ref<Text> grenadeText;
    Ref<Text> molotovText;
    // Both show the magazine count; the player's weapon writes them.
    Ref<Text> bulletText1;
    Ref<Text> bulletText2;
    bool isHit = false;
    // The current stage's objective line and its marker.
    Ref<ObjectiveMarker> objectiveMarker;

    // Crosshair and hit feedback.
    void EnableCrosshair(bool status);
    void ExpandCrosshair();
    void ShrinkCrosshair();
    void FireCrosshair();
    void IsTargetInCrosshair(bool status);
    void EnableImageCrosshair(bool status);
    void ShowHitmark();
    void HideHitmark();
    // Health, reload, counters.
    void SetHealthBar(int health, int maxHealth);
    void SetAllyHealthBar(int health, int maxHealth);
    void ReloadingStarted(float reloadTime);
    void ReloadingStopped();
    void UpdatePerksUI() {}
    void EnablePerks(bool status);
    // Mission start.
    void SetMissionInfo(const std::string& chapter, const std::string& mission, const std::string& name,
                        const std::vector<std::string>& objectives);
    void SetNoMission(const std::string& text);
    void EnableMissionStartPanel(bool status);
    // The stage's one-line objective and where its marker points (none: no marker).
    void SetStageObjective(const std::string& text, Transform* markerTarget);
    // Notifications and overlays.
    void ShowHeadShotPanel();
    void ShowGrenadeKillPanel();
    void EnemyKillOverlay();
    void BlastOverlay();
    void HurtOverlay();
    void RecoverOverlay();
    // Panels, buttons and controls.
    void ToggleControls(bool status);
    void ToggleCanvas(bool status);
    void OnPause(bool status);
    void PlayUIButtonSound();
    void PlayUICloseSound();
    void ToggleFilmPanel(bool status);
    void ToggleAutoFire();
    void ToggleInteract(bool status);
    void SettingDamageIndicator(Transform* player);
    void ToggleScopePanel();
    void EnableCompatibleScopesUI(const std::vector<int>& scopeArray);
    void SelectPrimaryWeapon();
    void SelectSecondaryWeapon();
    void ToggleWeaponSelection(bool status);
    void SelectAllyUI(int index);
    void SelectAllyCommandUI();
    void DisableSpecificLevelControls(const std::vector<std::string>& names);
    // Timer, objective rows, pop-ups, fades and the touch-control forwards (UIManagerPanels.cpp).
    void UpdateTimer(int seconds);
    void StartMissionInfoRoutine();
    void SetSecondaryObjective(int index, const std::string& text);
    void ValidateSecondaryObjective(int index);
    void ShowPopUpEvent(const std::string& kind, const std::string& msg);
    void ShowKillCount(const std::string& text);
    void ShowXP(const std::string& text);
    void ShowKillType(const std::string& text);
    Image* GetScreenFader();
    void SpeedFading(float duration);
    void EnableExecution();
    void DisableExecution();
    void ShowDamageDirection(int, float) {}
    TouchControlsManager* GetTouchControls() const { return touchControlsManager.get(); }
    void EnableTouchControls();
    void DisableTouchControls();
    void EnableTouchControlsButton(const std::string& name);
    void DisableTouchControlsButton(const std::string& name);
    void DisableCurrentlyActiveTouchControls();
    void EnableLastActiveTouchControls();
    // The controls read their stored layout again (after the layout editor saved one).
    void UpdateTouchControlsCustomizationPref();

    static void Describe(TypeBuilder<UIManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowKill(const std::string& text);
    // Restarts from the given alpha on each call, cancelling a fade still running on that image.
    void Flash(const Ref<Image>& image, float alpha, float seconds);
    // Accepts a null image and cancels a fill still running on it before starting a new one.
    void TweenFill(Image* image, float to, float seconds);
    Routine MissionInfoReveal();
    Routine SpeedFade(float duration);
    RoutineSlot reveal_;
    RoutineSlot speedFade_;
};
