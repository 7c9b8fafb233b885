// The controller's pause and scene changes, its relays between the player and the HUD,
// and the short time and camera effects of a mission.
#include "ads/DisplayAdsController.h"
#include "damage/IEffect.h"
#include "data/SingltonClass.h"
#include "hud/UIManager.h"
#include "menus/EnergybarHandler.h"
#include "menus/LevelselectionManager.h"
#include "menus/Loading.h"
#include "menus/OffersManager.h"
#include "mission/GameplayManager.h"
#include "weapons/MachineGunBehavior.h"
#include "mission/Level.h"
#include "mission/SecObjectiveManager.h"
#include "mission/SharedEventManager.h"
#include "npc/ICommand.h"
#include "npc/Playerhumveebehaviour.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Ui.h"
#include "player/ICameraSet.h"
#include "player/PostProcessingManager.h"
#include "services/Analytics.h"
#include "services/MemoryAdvisor.h"

// ---- helpers ---------------------------------------------------------------------------------------
// The authored references come first: at creation the hub's and the HUD's own Awake may not have run.
SharedEventManager* GameplayManager::Hub() const {
    // The result can still be null when neither source is set, so every caller here tests it
    // before use.
    if (SharedEventManager* h = sharedEventManager.get()) return h;
    return SharedEventManager::Instance;
}

UIManager* GameplayManager::Hud() const {
    // The scene search runs only while no instance is registered. Its result is not stored, so
    // each call repeats the search until Instance is set.
    if (UIManager::Instance) return UIManager::Instance;
    return SceneManager::FindObjectOfType<UIManager>(true);
}

// Looked up afresh on each call and null without a main camera or without the component on it; the
// effects below then skip their camera step but still run the rest.
ICameraSet* GameplayManager::Camera() const { return mainCamera ? mainCamera->GetComponent<ICameraSet>() : nullptr; }

// Rewrites all three labels from the stored counts, whichever item was used. The use relays change
// the data first and call this afterwards, so the HUD shows the new numbers. A label that is not
// set is skipped.
void GameplayManager::WriteConsumableCounters() {
    UIManager* hud = Hud();
    if (!hud || !SingltonClass::Instance) return;
    const GameData& g = SingltonClass::Instance->gameData;
    auto write = [](const Ref<Text>& label, int value) {
        if (Text* t = label.get()) t->text = std::to_string(value);
    };
    write(hud->grenadeText, g.grenade);
    write(hud->molotovText, g.fireBottle);
    write(hud->medkitText, g.medKits);
}

// False also when there is no advert controller, which is why Pause may use the instance straight
// after this test.
bool GameplayManager::MemoryOK() const { return DisplayAdsController::instance && DisplayAdsController::instance->memeory_OK; }

// Builds the event name from prefix, level number and scene name: prefix "win_", level 3 and scene
// "Harbour" give "win_3_Harbour". With no active scene the name ends at the underscore. Nothing is
// logged while the memory gate is closed.
void GameplayManager::LogEpisodeEvent(const std::string& prefix) const {
    if (!MemoryOK()) return;
    Scene* scene = SceneManager::ActiveScene();
    Analytics::LogEvent(prefix + std::to_string(LevelselectionManager::currentLevel) + "_" +
                           (scene ? scene->name() : std::string()));
}

void GameplayManager::SetListenerVolume(float volume) { AudioListener::volume = volume; }

// Pause mutes the listener for the whole game, not for one sound, so Resume, Restart and Menu each
// call this on the way out. Without the data holder the volume stays as it is.
void GameplayManager::RestoreListenerVolume() {
    if (SingltonClass::Instance) SetListenerVolume(SingltonClass::Instance->profileData.globalVolume);
}

void GameplayManager::RefreshAdvertGates() {
    DisplayAdsController* ads = DisplayAdsController::instance;
    if (!ads) return;
    // Approaching the limit leaves the flag as the last scene found it.
    switch (MemoryAdvisor::GetMemoryState()) {
        case MemoryState::OK: ads->memeory_OK = true; break;
        case MemoryState::Critical: ads->memeory_OK = false; break;
        case MemoryState::Approaching: break;
    }
    // Unlike the memory flag, this one is rewritten on every call, so it reflects the network at
    // the last refresh and not at the moment an advert is shown.
    ads->haveinternet = Device::internetReachability() != NetworkReachability::NotReachable;
}

// ---- pause and scene changes -----------------------------------------------------------------------
// Not 0: the frame loop and the real-time waits still run while paused.
void GameplayManager::Pause() {
    paused = true;
    // Everything timed in game seconds nearly stands still: at 0.01 a half-second game wait would
    // take 50 real seconds.
    Time::SetTimeScale(0.01f);
    if (UIManager* hud = Hud()) hud->OnPause(true);
    if (MemoryOK()) DisplayAdsController::instance->ShowInterstitialAd();
    SetListenerVolume(0);
}

void GameplayManager::Resume() {
    paused = false;
    Time::SetTimeScale(1);
    if (UIManager* hud = Hud()) hud->OnPause(false);
    RestoreListenerVolume();
}

void GameplayManager::Restart() {
    RestoreListenerVolume();
    OffersManager* offers = OffersManager::instance;
    // The energy handler is looked up on the same object as the offers manager. Either may be
    // missing; the energy check and the charge below do not depend on them.
    EnergybarHandler* energy = offers ? offers->GetComponent<EnergybarHandler>() : nullptr;
    if (SingltonClass* holder = SingltonClass::Instance) {
        GameData& g = holder->gameData;
        // Tested before the charge: with 1 bar the restart goes ahead and leaves 0, while with 0
        // the offer panels open instead. That path returns before the time scale is touched and
        // before any load, so a paused mission stays slowed behind the panels.
        if (g.energyBars <= 0) {
            if (offers) {
                for (auto* panel : {&offers->topLine, &offers->notEnoughEnergyPanel, &offers->energyPanel})
                    if (*panel) (*panel)->SetActive(true);
            }
            if (energy) energy->UpdateAllEnergy();
            return;
        }
        // Saved with the next progress write, not here.
        g.energyBars -= 1;
        if (energy) energy->UpdateAllEnergy();
    }
    // Reached only once the restart is paid for, or when there is no data holder to charge. Pause
    // left the scale at 0.01, so it goes back to full speed before the scene is opened again.
    Time::SetTimeScale(1);
    if (Scene* scene = SceneManager::ActiveScene()) Loading::Open(scene->name());
}

void GameplayManager::Menu() {
    RestoreListenerVolume();
    Loading::Open(Loading::kMainMenuScene);
}

void GameplayManager::MissionCompleteSceneFunc() {
    Loading::Open(Loading::kResultScene);
}

// ---- relays ----------------------------------------------------------------------------------------
void GameplayManager::OnUseProjectile(int type) {
    // Type 0 spends a grenade and type 1 a fire bottle; any other type spends nothing. The tests
    // above zero keep a count from going negative, so a use at 0 leaves it at 0.
    if (SingltonClass* holder = SingltonClass::Instance) {
        GameData& g = holder->gameData;
        if (type == 1 && g.fireBottle > 0) g.fireBottle -= 1;
        if (type == 0 && g.grenade > 0) g.grenade -= 1;
    }
    WriteConsumableCounters();
}

void GameplayManager::OnUseBoost(int type) {
    if (SingltonClass* holder = SingltonClass::Instance) {
        GameData& g = holder->gameData;
        // Only type 0 has a stock to spend here; other boosts just refresh the counters.
        if (type == 0 && g.medKits > 0) g.medKits -= 1;
    }
    WriteConsumableCounters();
}

void GameplayManager::OnSelectHealthKit() { RecoverHealth(); }

void GameplayManager::RecoverHealth() {
    if (mainPlayer)
        if (auto* effect = mainPlayer->GetComponent<IEffect>()) effect->Heal(1000);
    // The bar is set to full directly and not read back from the player. The amount healed above
    // and the two figures here are separate literals, so a change to one has to be made to the
    // others.
    if (UIManager* hud = Hud()) {
        hud->RecoverOverlay();
        hud->SetHealthBar(1000, 1000);
    }
}

void GameplayManager::OnSelectScope(int id) {
    if (SharedEventManager* hub = Hub()) hub->SetPrimaryScopeRuntime(id);
    if (UIManager* hud = Hud()) hud->ToggleScopePanel();
}

void GameplayManager::OnSetSensitivity() {
    ICameraSet* camera = Camera();
    // Both stored sensitivities are pushed together, so this has to be called again after the
    // profile values change for the camera to receive them.
    if (camera && SingltonClass::Instance) {
        const ProfileData& p = SingltonClass::Instance->profileData;
        camera->SetInitialSensitivity(p.normalSensitivity, p.aimSensitivity);
    }
}

void GameplayManager::IsAutoFire(bool status) {
    if (SharedEventManager* hub = Hub()) hub->SetPlayerAutoFire(status);
}

void GameplayManager::ToggleAutoFire() {
    // Both sides receive a toggle without a value, so neither call may be dropped or made alone if
    // they are to change together. IsAutoFire, by contrast, hands the hub a definite state.
    if (UIManager* hud = Hud()) hud->ToggleAutoFire();
    if (SharedEventManager* hub = Hub()) hub->ToggleAutoFire();
}

// No weapon switch while aiming or sprinting.
void GameplayManager::SelectPlayerPrimaryWeapon() {
    // A refused switch returns before SelectedWeapon changes, so the index (0 primary, 1
    // secondary) keeps naming the last accepted choice.
    if (SwitchControls) return;
    if (SharedEventManager* hub = Hub()) hub->SelectPlayerPrimaryWeapon();
    SelectedWeapon = 0;
}

void GameplayManager::SelectPlayerSecondaryWeapon() {
    if (SwitchControls) return;
    if (SharedEventManager* hub = Hub()) hub->SelectPlayerSecondaryWeapon();
    SelectedWeapon = 1;
}

void GameplayManager::OnSelectedPrimaryWeapon() {
    // The opposite direction to SelectPlayerPrimaryWeapon: that one sends the request to the hub,
    // this one only updates the HUD and leaves SelectedWeapon alone.
    if (UIManager* hud = Hud()) hud->SelectPrimaryWeapon();
}

void GameplayManager::OnSelectedSecondaryWeapon() {
    if (UIManager* hud = Hud()) hud->SelectSecondaryWeapon();
}

void GameplayManager::OnPlayerSprintStart() {
    if (UIManager* hud = Hud()) hud->ExpandCrosshair();
}

void GameplayManager::OnPlayerSprintStop() {
    if (UIManager* hud = Hud()) hud->ShrinkCrosshair();
}

void GameplayManager::IsTargetInCrosshair(bool status) {
    if (UIManager* hud = Hud()) hud->IsTargetInCrosshair(status);
}

void GameplayManager::EnablePerks(bool status) {
    if (UIManager* hud = Hud()) hud->EnablePerks(status);
}

void GameplayManager::Reload(float reloadTime) {
    if (UIManager* hud = Hud()) hud->ReloadingStarted(reloadTime);
}

void GameplayManager::ShowHitmark() {
    if (UIManager* hud = Hud()) hud->ShowHitmark();
}

void GameplayManager::OnInteraction() {
    if (UIManager* hud = Hud()) hud->ToggleInteract(false);
    // A machine gun in use takes the press and ends there. Without the return, the same press
    // would also reach the hub as a new interaction.
    if (MachineGunBehavior* gun = MachineGunBehavior::inUse) {
        gun->Stop();
        return;
    }
    if (SharedEventManager* hub = Hub()) hub->OnInteraction();
}

void GameplayManager::SelectAlly(int index) {
    // Remembered for CommandAlly, which takes only the command. SelectAlly(1) followed by
    // CommandAlly(2) sends the hub command 2 for ally 1; with no selection made, ally 0 is
    // addressed.
    currentAllyIndex = index;
    if (UIManager* hud = Hud()) hud->SelectAllyUI(index);
}

void GameplayManager::CommandAlly(int index) {
    if (SharedEventManager* hub = Hub()) hub->SelectCommandAlly(index, currentAllyIndex, defendIndicatorInstance.get());
    if (UIManager* hud = Hud()) hud->SelectAllyCommandUI();
}

void GameplayManager::MoveAlly1() {
    // Does nothing when the level spawned no such ally or the ally has no command component.
    if (ally1)
        if (auto* c = ally1->GetComponent<ICommand>()) c->OnCommandWaypointAlly();
}

void GameplayManager::MoveAlly2() {
    if (ally2)
        if (auto* c = ally2->GetComponent<ICommand>()) c->OnCommandWaypointAlly();
}

void GameplayManager::EnableAlly1(bool status) {
    if (ally1) ally1->SetActive(status);
}

void GameplayManager::EnableAlly2(bool status) {
    if (ally2) ally2->SetActive(status);
}

void GameplayManager::movehumvee() {
    if (Playerhumveebehaviour::instance) Playerhumveebehaviour::instance->pause_humvee = false;
}

void GameplayManager::ShowKillPanel(int index, const std::string&) {
    UIManager* hud = Hud();
    if (!hud) return;
    // Index 0 is a head shot, 1 a grenade kill and 2 a barrel kill; any other index shows no
    // panel.
    if (index == 0) hud->ShowHeadShotPanel();
    if (index == 1) hud->ShowGrenadeKillPanel();
    if (index == 2) hud->ShowBarrelKillPanel();
}

void GameplayManager::OnPlayerFocus(Transform* focusTarget) {
    if (SharedEventManager* hub = Hub()) hub->OnPlayerFocus(focusTarget);
}

void GameplayManager::OnSniperZoom(float sliderValue) {
    if (SharedEventManager* hub = Hub()) hub->SetCameraZoom(sliderValue);
}

void GameplayManager::EnableControls() {
    if (UIManager* hud = Hud()) hud->ToggleControls(true);
}

void GameplayManager::DisableControls() {
    if (UIManager* hud = Hud()) hud->ToggleControls(false);
}

void GameplayManager::EnableUI() {
    if (UIManager* hud = Hud()) hud->ToggleCanvas(true);
}

void GameplayManager::DisableUI() {
    if (UIManager* hud = Hud()) hud->ToggleCanvas(false);
}

void GameplayManager::ToggleFilmPanel(bool status) {
    if (UIManager* hud = Hud()) hud->ToggleFilmPanel(status);
}

void GameplayManager::StartTimelineCutscene() {
    // Nothing here gives the HUD back when the cutscene ends; that takes separate calls to
    // EnableControls and EnableUI.
    DisableControls();
    DisableUI();
}

void GameplayManager::UpdatePerks() {
    if (UIManager* hud = Hud()) hud->UpdatePerksUI();
}

// ---- time and camera effects -----------------------------------------------------------------------
// Not while already slowed: the routine would snap back to full speed in the middle of another effect.
void GameplayManager::SloMoEffect() {
    // The slowed scales set in this code, 0.3, 0.05 and 0.01, all fall below 0.5, so a request
    // during any of them is dropped, while normal speed passes.
    if (Time::timeScale() > 0.5f) slowMotion_.Start(this, SlowMotion());
}

Routine GameplayManager::SlowMotion() {
    Time::SetTimeScale(0.3f);
    // Real seconds, so the effect lasts 2 seconds for the player, about 0.6 of game time. A scaled
    // wait at 0.3 would stretch it to nearly 7.
    co_await WaitForSecondsRealtime(2);
    Time::SetTimeScale(1);
}

// Has no timer: the scale holds until DisableSlomo or another effect changes it.
void GameplayManager::EnableSlomo() { Time::SetTimeScale(0.05f); }

void GameplayManager::DisableSlomo() { Time::SetTimeScale(1); }

// Must be called before either action camera method, since both take their duration from this
// stored value, which starts at 0.
void GameplayManager::timeforactioncam(float time) { timeforactionscene = time; }

void GameplayManager::EnableActionCamera(Transform* obj) { EnableVirtualDynamicCamera(timeforactionscene, 30, false, obj); }

void GameplayManager::EnableSlowmotiobnActionCamera(Transform* obj) {
    EnableVirtualDynamicCamera(timeforactionscene, 30, true, obj);
}

void GameplayManager::EnableVirtualDynamicCamera(float duration, float fov, bool timeDilation, Transform* obj) {
    if (ICameraSet* camera = Camera()) camera->EnableDynamicCamera(true, fov, obj);
    // The routine starts even without a camera, so the controls and HUD are still hidden and
    // returned on schedule.
    dynamicCamera_.Start(this, DynamicCamera(duration, timeDilation));
}

Routine GameplayManager::DynamicCamera(float duration, bool timeDilation) {
    DisableControls();
    DisableUI();
    if (timeDilation) {
        // The first half second plays at the speed already in force, then the slowdown begins. The
        // wait for the duration runs on scaled time, so a duration of 3 at 0.3 lasts about 10 real
        // seconds, or 3 without time dilation.
        co_await WaitForSeconds(0.5f);
        Time::SetTimeScale(0.3f);
    }
    co_await WaitForSeconds(duration);
    if (timeDilation) Time::SetTimeScale(1);
    DisableVirtualDynamicCamera();
    EnableControls();
    EnableUI();
}

void GameplayManager::DisableVirtualDynamicCamera() {
    // Switches only the camera. Called from outside during the effect, it does not stop the
    // routine, which still returns the speed, controls and HUD at its own end.
    if (ICameraSet* camera = Camera()) camera->EnableDynamicCamera(false, 0, nullptr);
}
