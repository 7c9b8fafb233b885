/*
 * Turns calls from the rest of the game into changes on the mission HUD: panels go on and off,
 * animators get flags, bars and overlays are tweened, interface sounds are played. Callers reach
 * the HUD through the static Instance, set in Awake and cleared in OnDestroy. The scene references
 * are optional: a method that finds one empty skips that part, so a level may leave pieces out.
 * Timed effects work in two ways, as tweens tied to the image they change and as Invoke calls that
 * name a method by its string.
 */
#include "hud/UIManager.h"

#include "data/SingltonClass.h"
#include "hud/MissionStartPanelUI.h"
#include "hud/ObjectiveMarker.h"
#include "hud/TouchControlsManager.h"
#include "hud/UIPopUpText.h"
#include "kits/KitDamageDirectionIndicator.h"
#include "menus/Loading.h"
#include "menus/SoundManager.h"
#include "mission/PauseCheck.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Ui.h"

// The six structs are held by value inside UIManager, AllyControlUI as a vector, and have
// descriptions of their own beside the component's.
NF_REGISTER(AllyControlUI)
NF_REGISTER(WeaponSelectUI)
NF_REGISTER(Notifications)
NF_REGISTER(Overlays)
NF_REGISTER(UISounds)
NF_REGISTER(Perks)
NF_REGISTER(UIManager)

void AllyControlUI::Describe(TypeBuilder<AllyControlUI>& t) {
    t.Field("allyContainer", &AllyControlUI::allyContainer).Field("commandContainer", &AllyControlUI::commandContainer);
}

void WeaponSelectUI::Describe(TypeBuilder<WeaponSelectUI>& t) {
    t.Field("primaryBtn", &WeaponSelectUI::primaryBtn).Field("secondaryBtn", &WeaponSelectUI::secondaryBtn);
}

void Notifications::Describe(TypeBuilder<Notifications>& t) { t.Field("killPanel", &Notifications::killPanel); }

void Overlays::Describe(TypeBuilder<Overlays>& t) {
    t.Field("hurtOverlay", &Overlays::hurtOverlay)
        .Field("enemyKillOverlay", &Overlays::enemyKillOverlay)
        .Field("recoverHealth", &Overlays::recoverHealth)
        .Field("bloodOverlay", &Overlays::bloodOverlay);
}

void UISounds::Describe(TypeBuilder<UISounds>& t) {
    t.Field("buttonSound", &UISounds::buttonSound).Field("closeSound", &UISounds::closeSound);
}

void Perks::Describe(TypeBuilder<Perks>& t) {
    t.Field("healthKitBtn", &Perks::healthKitBtn).Field("grenadeBtn", &Perks::grenadeBtn);
}

void UIManager::Describe(TypeBuilder<UIManager>& t) {
    using U = UIManager;
    // HideHitmark and ReloadingStopped are also started through Invoke with exactly these strings,
    // so renaming an entry here without its Invoke call would still compile. SetMissionInfo,
    // EnableCompatibleScopesUI and DisableSpecificLevelControls, which take vectors, have no Op
    // entry and are reached by direct calls.
    t.Field("controls", &U::controls)
        .Field("mainCanvas", &U::mainCanvas)
        .Field("indicatorCanvas", &U::indicatorCanvas)
        .Field("touchControlsManager", &U::touchControlsManager)
        .Field("m_UIPopUpText", &U::m_UIPopUpText)
        .Field("timerText", &U::timerText)
        .Field("healthBar", &U::healthBar)
        .Field("AllyhealthBar", &U::AllyhealthBar)
        .Field("crosshair", &U::crosshair)
        .Field("ignoreCrosshair", &U::ignoreCrosshair)
        .Field("crosshairAnimator", &U::crosshairAnimator)
        .Field("hitmark", &U::hitmark)
        .Field("autoFireToggle", &U::autoFireToggle)
        .Field("interactButton", &U::interactButton)
        .Field("missionStartPanelUI", &U::missionStartPanelUI)
        .Field("loading", &U::loading)
        .Field("missionCompletePanel", &U::missionCompletePanel)
        .Field("missionObjectivePanel", &U::missionObjectivePanel)
        .Field("playerDeathPanel", &U::playerDeathPanel)
        .Field("pausePanel", &U::pausePanel)
        .Field("filmPanel", &U::filmPanel)
        .Field("allyControlUI", &U::allyControlUI)
        .Field("scopePanel", &U::scopePanel)
        .Field("scopes", &U::scopes)
        .Field("weaponSelectUI", &U::weaponSelectUI)
        .Field("objectiveUI", &U::objectiveUI)
        .Field("notificationUI", &U::notificationUI)
        .Field("quickActionUI", &U::quickActionUI)
        .Field("taskEventUI", &U::taskEventUI)
        .Field("fader", &U::fader)
        .Field("overlay", &U::overlay)
        .Field("perks", &U::perks)
        .Field("reloadBar", &U::reloadBar)
        .Field("uiSounds", &U::uiSounds)
        .Field("medkitText", &U::medkitText)
        .Field("grenadeText", &U::grenadeText)
        .Field("molotovText", &U::molotovText)
        .Field("bulletText1", &U::bulletText1)
        .Field("bulletText2", &U::bulletText2)
        .State("isHit", &U::isHit)
        .Field("objectiveMarker", &U::objectiveMarker)
        .Op("EnableCrosshair", &U::EnableCrosshair)
        .Op("ExpandCrosshair", &U::ExpandCrosshair)
        .Op("ShrinkCrosshair", &U::ShrinkCrosshair)
        .Op("FireCrosshair", &U::FireCrosshair)
        .Op("IsTargetInCrosshair", &U::IsTargetInCrosshair)
        .Op("EnableImageCrosshair", &U::EnableImageCrosshair)
        .Op("ShowHitmark", &U::ShowHitmark)
        .Op("HideHitmark", &U::HideHitmark)
        .Op("SetHealthBar", &U::SetHealthBar)
        .Op("SetAllyHealthBar", &U::SetAllyHealthBar)
        .Op("ReloadingStarted", &U::ReloadingStarted)
        .Op("ReloadingStopped", &U::ReloadingStopped)
        .Op("UpdatePerksUI", &U::UpdatePerksUI)
        .Op("EnablePerks", &U::EnablePerks)
        .Op("SetNoMission", &U::SetNoMission)
        .Op("EnableMissionStartPanel", &U::EnableMissionStartPanel)
        .Op("SetStageObjective", &U::SetStageObjective)
        .Op("ShowHeadShotPanel", &U::ShowHeadShotPanel)
        .Op("ShowGrenadeKillPanel", &U::ShowGrenadeKillPanel)
        .Op("EnemyKillOverlay", &U::EnemyKillOverlay)
        .Op("BlastOverlay", &U::BlastOverlay)
        .Op("HurtOverlay", &U::HurtOverlay)
        .Op("RecoverOverlay", &U::RecoverOverlay)
        .Op("ToggleControls", &U::ToggleControls)
        .Op("ToggleCanvas", &U::ToggleCanvas)
        .Op("OnPause", &U::OnPause)
        .Op("PlayUIButtonSound", &U::PlayUIButtonSound)
        .Op("PlayUICloseSound", &U::PlayUICloseSound)
        .Op("ToggleFilmPanel", &U::ToggleFilmPanel)
        .Op("ToggleAutoFire", &U::ToggleAutoFire)
        .Op("ToggleInteract", &U::ToggleInteract)
        .Op("SettingDamageIndicator", &U::SettingDamageIndicator)
        .Op("ToggleScopePanel", &U::ToggleScopePanel)
        .Op("SelectPrimaryWeapon", &U::SelectPrimaryWeapon)
        .Op("SelectSecondaryWeapon", &U::SelectSecondaryWeapon)
        .Op("ToggleWeaponSelection", &U::ToggleWeaponSelection)
        .Op("SelectAllyUI", &U::SelectAllyUI)
        .Op("SelectAllyCommandUI", &U::SelectAllyCommandUI)
        .Op("UpdateTimer", &U::UpdateTimer)
        .Op("StartMissionInfoRoutine", &U::StartMissionInfoRoutine)
        .Op("SetSecondaryObjective", &U::SetSecondaryObjective)
        .Op("ValidateSecondaryObjective", &U::ValidateSecondaryObjective)
        .Op("ShowPopUpEvent", &U::ShowPopUpEvent)
        .Op("ShowKillCount", &U::ShowKillCount)
        .Op("ShowXP", &U::ShowXP)
        .Op("ShowKillType", &U::ShowKillType)
        .Op("SpeedFading", &U::SpeedFading)
        .Op("EnableExecution", &U::EnableExecution)
        .Op("DisableExecution", &U::DisableExecution)
        .Op("ShowDamageDirection", &U::ShowDamageDirection)
        .Op("EnableTouchControls", &U::EnableTouchControls)
        .Op("DisableTouchControls", &U::DisableTouchControls)
        .Op("EnableTouchControlsButton", &U::EnableTouchControlsButton)
        .Op("DisableTouchControlsButton", &U::DisableTouchControlsButton)
        .Op("DisableCurrentlyActiveTouchControls", &U::DisableCurrentlyActiveTouchControls)
        .Op("EnableLastActiveTouchControls", &U::EnableLastActiveTouchControls)
        .Op("UpdateTouchControlsCustomizationPref", &U::UpdateTouchControlsCustomizationPref);
}

void UIManager::Awake() { Instance = this; }

void UIManager::OnDestroy() {
    // When one HUD replaces another, the new Awake may run before the old OnDestroy. The
    // comparison keeps the old HUD from clearing a pointer that already belongs to the new one.
    if (Instance == this) Instance = nullptr;
}

namespace {
// Skipping null here lets callers pass optional parts and looked-up children without a test of
// their own.
void Show(SceneObject* o, bool status) {
    if (o) o->SetActive(status);
}
template <class T>
void Show(const Ref<T>& c, bool status) {
    // For a component the whole object that carries it is switched, children included, not just
    // the component. The branch is picked at compile time, so the other one need not compile for
    // T.
    if (T* p = c.get()) {
        if constexpr (std::is_same_v<T, SceneObject>)
            p->SetActive(status);
        else
            p->gameObject().SetActive(status);
    }
}
}  // namespace

// ---- crosshair and hit feedback --------------------------------------------------------------------
void UIManager::EnableCrosshair(bool status) { Show(crosshair, status); }

// The flag stays set until ShrinkCrosshair clears it; calling this again while it is set changes
// nothing.
void UIManager::ExpandCrosshair() {
    if (Animator* a = crosshairAnimator.get()) a->SetBool("run", true);
}

void UIManager::ShrinkCrosshair() {
    if (Animator* a = crosshairAnimator.get()) a->SetBool("run", false);
}

// Starts a state by name rather than setting a flag, so no second call is needed to end it.
void UIManager::FireCrosshair() {
    if (Animator* a = crosshairAnimator.get()) a->Play("Fire");
}

void UIManager::IsTargetInCrosshair(bool status) {
    if (Animator* a = crosshairAnimator.get()) a->SetBool("isTarget", status);
}

// The crosshair object stays active; only its pictures go.
void UIManager::EnableImageCrosshair(bool status) {
    if (!crosshair) return;
    // Looks at direct children only: an image on the crosshair object itself or further down keeps
    // its state.
    for (Transform* child : crosshair->transform().children())
        if (Image* image = child->gameObject().GetComponent<Image>()) image->SetEnabled(status);
}

void UIManager::ShowHitmark() {
    // A hit while the mark is up neither restarts nor prolongs it. With hits at 0.00, 0.06 and
    // 0.12 seconds, the first shows the mark until about 0.10, the second is ignored and the third
    // shows it anew.
    if (isHit) return;
    Show(hitmark, true);
    isHit = true;
    Invoke("HideHitmark", 0.1f);
}

// Clearing isHit matters as much as hiding the image: while it stays true, ShowHitmark returns at
// once and no further hit is shown.
void UIManager::HideHitmark() {
    Show(hitmark, false);
    isHit = false;
}

// ---- health, reload, counters ----------------------------------------------------------------------
void UIManager::TweenFill(Image* image, float to, float seconds) {
    // Moves a bar from wherever it stands now to the new value. The running tween has to be killed
    // first, or two of them would write the same fillAmount. If a bar on its way from 1.0 to 0.5
    // is at 0.7 when health drops to 20 of 100, the new tween runs from 0.7 to 0.2.
    if (!image) return;
    Tween::Kill(image);
    Tween::Float(image, image->fillAmount, to, seconds, [image](float v) { image->fillAmount = v; });
}

namespace {
// A character without a maximum shows an empty bar rather than a broken one.
float Ratio(int health, int maxHealth) {
    // The casts come before the division because 50 / 100 in integers would be 0, not 0.5.
    return maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f;
}
}  // namespace

void UIManager::SetHealthBar(int health, int maxHealth) { TweenFill(healthBar.get(), Ratio(health, maxHealth), 0.25f); }

void UIManager::SetAllyHealthBar(int health, int maxHealth) {
    TweenFill(AllyhealthBar.get(), Ratio(health, maxHealth), 0.25f);
}

namespace {
// Gives null for a missing bar, a bar without children or a first child without an image; the
// callers then go on without the fill.
Image* ReloadFill(SceneObject* bar) {
    if (!bar || bar->transform().childCount() == 0) return nullptr;
    return bar->transform().GetChild(0)->gameObject().GetComponent<Image>();
}
}  // namespace

// The fill is set to 0 before the bar appears and before TweenFill runs, since TweenFill starts
// from the current value and would otherwise begin at a leftover one. With a reloadTime of 2 the
// fill grows from 0 to 1 in two seconds, and the Invoke calls ReloadingStopped after the same
// time. The crosshair pictures are hidden meanwhile.
void UIManager::ReloadingStarted(float reloadTime) {
    Image* fill = ReloadFill(reloadBar.get());
    if (fill) fill->fillAmount = 0;
    Show(reloadBar, true);
    TweenFill(fill, 1, reloadTime);
    Invoke("ReloadingStopped", reloadTime);
    EnableImageCrosshair(false);
}

// Runs from the Invoke in ReloadingStarted, but may also be called earlier to break a reload off.
// That is why the tween is killed before the reset: a live one would go on raising the fill after
// it was set to 0.
void UIManager::ReloadingStopped() {
    Show(reloadBar, false);
    if (Image* fill = ReloadFill(reloadBar.get())) {
        Tween::Kill(fill);
        fill->fillAmount = 0;
    }
    EnableImageCrosshair(true);
}

void UIManager::EnablePerks(bool status) {
    Show(perks.grenadeBtn, status);
    Show(perks.healthKitBtn, status);
}

// ---- mission start ---------------------------------------------------------------------------------
void UIManager::SetMissionInfo(const std::string& chapter, const std::string& mission, const std::string& name,
                               const std::vector<std::string>& objectives) {
    // The texts go in before the panel is switched on, so it does not come up with the previous
    // ones.
    if (MissionStartPanelUI* panel = missionStartPanelUI.get()) panel->SetMissionInfo(chapter, mission, name, objectives);
    EnableMissionStartPanel(true);
}

// The counterpart of SetMissionInfo for a level without objectives. It opens the same start panel
// in its no-mission form and also takes the crosshair pictures away.
void UIManager::SetNoMission(const std::string& text) {
    if (MissionStartPanelUI* panel = missionStartPanelUI.get()) panel->SetNoMission();
    EnableMissionStartPanel(true);
    EnableImageCrosshair(false);
    // The pause panel then shows the level's own text in place of the objectives.
    if (PauseCheck* pause = pausePanel ? pausePanel->GetComponent<PauseCheck>() : nullptr) {
        // PauseCheck is looked up on the pause panel object itself. The flag and the text belong
        // together: one says that there are no objectives, the other is what to show instead.
        pause->isNoObjective = true;
        pause->noObjectiveText = text;
    }
}

void UIManager::EnableMissionStartPanel(bool status) { Show(missionStartPanelUI, status); }

void UIManager::SetStageObjective(const std::string& text, Transform* markerTarget) {
    if (ObjectiveMarker* m = objectiveMarker.get()) m->SetObjective(text, markerTarget);
}

// ---- notifications and overlays --------------------------------------------------------------------
void UIManager::ShowKill(const std::string& text) {
    SceneObject* panel = notificationUI.killPanel.get();
    if (!panel) return;
    if (Text* label = panel->GetComponentInChildren<Text>(true)) label->text = text;
    if (Animator* a = panel->GetComponentInChildren<Animator>(true)) a->Play("Notification");
}

void UIManager::ShowHeadShotPanel() { ShowKill("HEAD SHOT"); }
void UIManager::ShowGrenadeKillPanel() { ShowKill("GRENADE KILL"); }

// Jumps to the peak alpha, then fades to 0; the image's tint and active state are left alone. A
// repeated flash starts over instead of adding up: a second HurtOverlay half a second after the
// first goes back to 0.45 and fades for a full second. The earlier fade is killed first because it
// would keep writing the same alpha.
void UIManager::Flash(const Ref<Image>& ref, float alpha, float seconds) {
    Image* image = ref.get();
    if (!image) return;
    Tween::Kill(image);
    image->color.a = alpha;
    Tween::Float(image, alpha, 0, seconds, [image](float v) { image->color.a = v; });
}

void UIManager::EnemyKillOverlay() { Flash(overlay.enemyKillOverlay, 1, 3); }
// Uses the same image as EnemyKillOverlay, so whichever of the two is called last cuts the other's
// fade short.
void UIManager::BlastOverlay() { Flash(overlay.enemyKillOverlay, 1, 3); }
void UIManager::HurtOverlay() { Flash(overlay.hurtOverlay, 0.45f, 1); }
void UIManager::RecoverOverlay() { Flash(overlay.recoverHealth, 0.8f, 2); }

// ---- panels, buttons and controls ------------------------------------------------------------------
void UIManager::ToggleControls(bool status) { Show(controls, status); }
void UIManager::ToggleCanvas(bool status) { Show(mainCanvas, status); }

// Handles only the panel and its sound; game time is not touched here.
void UIManager::OnPause(bool status) {
    Show(pausePanel, status);
    if (status)
        PlayUIButtonSound();
    else
        PlayUICloseSound();
}

void UIManager::PlayUIButtonSound() {
    // Without a sound manager the call stays silent, so the panels still work in a scene that has
    // none.
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot(uiSounds.buttonSound, 1);
}

void UIManager::PlayUICloseSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot(uiSounds.closeSound, 1);
}

void UIManager::ToggleFilmPanel(bool status) { Show(filmPanel, status); }

// Only the picture: the controller flips the game-side switch itself.
void UIManager::ToggleAutoFire() {
    // The setter that does not notify keeps the toggle's listeners from running, so updating the
    // picture does not come back as a second change of the switch.
    if (Toggle* t = autoFireToggle.get()) t->SetIsOnWithoutNotify(!t->isOn);
}

void UIManager::ToggleInteract(bool status) { Show(interactButton, status); }

// The hit-direction arrows turn with the player spawned for this mission.
void UIManager::SettingDamageIndicator(Transform* player) {
    // An indicator below the HUD is preferred; the search through the scene is the fallback for
    // one placed elsewhere. With neither, the player is not registered.
    DamageDirectionIndicator* kit = GetComponentInChildren<DamageDirectionIndicator>(true);
    if (!kit) kit = SceneManager::FindObjectOfType<DamageDirectionIndicator>();
    if (kit) kit->Register(player);
}

void UIManager::ToggleScopePanel() {
    // Flips the panel's own active flag, so two calls in a row leave it as it was.
    if (SceneObject* p = scopePanel.get()) p->SetActive(!p->activeSelf());
}

void UIManager::EnableCompatibleScopesUI(const std::vector<int>& scopeArray) {
    // All buttons are blocked first, then the listed scopes are opened one by one, so a scope that
    // was pressable for the last weapon does not stay so. With scopeArray {0, 2} and only scope 2
    // unlocked, both lose their cover, scope 0 shows its lock and stays blocked, and scope 2 can
    // be pressed.
    for (auto& b : scopes)
        if (b) b->SetInteractable(false);
    // Without the shared game data the pointer is null, and every listed scope then counts as
    // locked.
    const GameData* g = SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr;
    for (int id : scopeArray) {
        // The range test has to come before the cast to size_t, which would turn a negative id
        // into a huge index.
        if (id < 0 || id >= static_cast<int>(scopes.size())) continue;
        Button* b = scopes[static_cast<std::size_t>(id)].get();
        if (!b) continue;
        Transform& t = b->transform();
        // A button with fewer children yields null, which Show skips, so the lock icon and the
        // cover are both optional.
        auto child = [&t](int i) { return i < t.childCount() ? &t.GetChild(i)->gameObject() : nullptr; };
        Show(child(2), false);
        // An id beyond the end of the stored scope list is treated as locked, not read.
        const bool unlocked = g && id < static_cast<int>(g->scopes.size()) && g->scopes[static_cast<std::size_t>(id)].unlocked;
        Show(child(1), !unlocked);
        if (unlocked) b->SetInteractable(true);
    }
}

// Both buttons stay visible; only the one not in hand can be pressed.
void UIManager::SelectPrimaryWeapon() {
    if (Button* b = weaponSelectUI.primaryBtn.get()) b->SetEnabled(false);
    if (Button* b = weaponSelectUI.secondaryBtn.get()) b->SetEnabled(true);
}

void UIManager::SelectSecondaryWeapon() {
    if (Button* b = weaponSelectUI.secondaryBtn.get()) b->SetEnabled(false);
    if (Button* b = weaponSelectUI.primaryBtn.get()) b->SetEnabled(true);
}

// Hides or shows the two button objects without touching which one is enabled, so the choice made
// by SelectPrimaryWeapon or SelectSecondaryWeapon is still there when they return.
void UIManager::ToggleWeaponSelection(bool status) {
    Show(weaponSelectUI.primaryBtn, status);
    Show(weaponSelectUI.secondaryBtn, status);
}

void UIManager::SelectAllyUI(int index) {
    // An index without a row is ignored. Only this row flips and the others keep their state, so
    // several command containers can be open at once.
    if (index < 0 || index >= static_cast<int>(allyControlUI.size())) return;
    if (SceneObject* c = allyControlUI[static_cast<std::size_t>(index)].commandContainer.get())
        c->SetActive(!c->activeSelf());
}

// Closes the command container of every row, whichever ones SelectAllyUI had opened.
void UIManager::SelectAllyCommandUI() {
    for (auto& row : allyControlUI) Show(row.commandContainer, false);
}

void UIManager::DisableSpecificLevelControls(const std::vector<std::string>& names) {
    if (TouchControlsManager* t = touchControlsManager.get()) t->DisableSpecificLevelControls(names);
}
