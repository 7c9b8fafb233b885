#pragma once
// The one controller of a mission scene: spawns and equips the player, runs the briefing and the launch,
// counts the level's mini-objectives, decides success or failure, pauses and revives, and relays the
// player's and the HUD's requests to each other.
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class Level;
class PostProcessingManager;
class SecObjectiveManager;
class SharedEventManager;
class UIManager;
class ICameraSet;

struct AssaultPlayer {
    TemplateRef mainPlayer;
    Ref<SceneObject> playerCutsceneModel;
    static void Describe(TypeBuilder<AssaultPlayer>& t);
};

class GameplayManager : public Component {
public:
    static inline GameplayManager* Instance = nullptr;
    // 1-based index into `level`; survives scene loads (the level select sets it).
    static inline int LevelCurrentLevel = 0;

    // Authored.
    AssaultPlayer assaultPlayer;
    bool AllySpawn_bycutscene = false;
    Ref<SceneObject> mainCamera;
    Ref<SceneObject> cutSceneCamera;
    std::vector<Ref<Level>> level;
    TemplateRef defendIndicatorTemplate;
    Ref<SecObjectiveManager> secObjectiveManager;
    Ref<SharedEventManager> sharedEventManager;
    Ref<PostProcessingManager> postProcessingManager;
    EventList<> chapterStartEvent;
    std::vector<Ref<SceneObject>> riffleImages;
    std::vector<Ref<SceneObject>> pistolImages;
    bool Required_Manully_levelSet = false;

    // Run-time.
    Ref<SceneObject> mainPlayer;
    Ref<SceneObject> ally1;
    Ref<SceneObject> ally2;
    Ref<SceneObject> defendIndicatorInstance;
    bool isMobileMode = true;
    bool isPlayerLaunched = false;
    bool levelCompleted = false;
    bool levelFailed = false;
    bool paused = false;
    int levelReward = 0;
    int currentAllyIndex = 0;
    float timeforactionscene = 0;
    bool SwitchControls = false;
    int SelectedWeapon = 0;

    // Start-up and launch.
    void SetMission();
    void OnLevelStart();
    void Launch();
    void SetAssaultPlayer();
    void SpawnAlly();
    // Every spawned ally's first order, a second after they appear.
    void FollowAllies();
    Level* GetCurrentLevel() const;

    // Pause and scene changes.
    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void MissionCompleteSceneFunc();

    // Death, revive and end.
    void PlayerDeath();
    void AllyDeath();
    void Revive();
    void AllyRevive();
    void RevivePanelFalse();
    void ShowAdToRevive();
    void ShowAdToReviveAlly();
    void EnemyKilled(const std::string& objective);
    void MiniObjectiveAcheived(const std::string& objective);
    void MissionCompleted();
    void LoadGameOver();
    void OnSuccess();
    void MissionObjPanelOn();
    void ActivateEndingScene();
    int GetLevelReward() const { return levelReward; }

    // Player and HUD relays.
    void OnUseProjectile(int type);
    void OnUseBoost(int type);
    void OnSelectHealthKit();
    void RecoverHealth();
    void OnSelectScope(int id);
    void OnSetSensitivity();
    void IsAutoFire(bool status);
    void ToggleAutoFire();
    void SelectPlayerPrimaryWeapon();
    void SelectPlayerSecondaryWeapon();
    void OnSelectedPrimaryWeapon();
    void OnSelectedSecondaryWeapon();
    void OnPlayerSprintStart();
    void OnPlayerSprintStop();
    void IsTargetInCrosshair(bool status);
    void EnablePerks(bool status);
    void Reload(float reloadTime);
    void ShowHitmark();
    void OnInteraction();
    void SelectAlly(int index);
    void CommandAlly(int index);
    void MoveAlly1();
    void MoveAlly2();
    void EnableAlly1(bool status);
    void EnableAlly2(bool status);
    void movehumvee();
    void ShowKillPanel(int index, const std::string& killType);
    void OnPlayerFocus(Transform* focusTarget);
    // The HUD's zoom slider passes its value.
    void OnSniperZoom(float sliderValue);
    void EnableControls();
    void DisableControls();
    void EnableUI();
    void DisableUI();
    void ToggleFilmPanel(bool status);
    void StartTimelineCutscene();
    void UpdatePerks();

    // Time and camera effects.
    void SloMoEffect();
    void EnableSlomo();
    void DisableSlomo();
    void timeforactioncam(float time);
    void EnableActionCamera(Transform* obj);
    void EnableSlowmotiobnActionCamera(Transform* obj);
    void EnableVirtualDynamicCamera(float duration, float fov, bool timeDilation, Transform* obj);
    void DisableVirtualDynamicCamera();

    // The advert controller's memory and network gates, asked afresh (also by the result screen).
    static void RefreshAdvertGates();

    static void Describe(TypeBuilder<GameplayManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    SharedEventManager* Hub() const;
    UIManager* Hud() const;
    ICameraSet* Camera() const;
    void WriteConsumableCounters();
    // The HUD's objective line and marker for the current stage (cleared once none is left).
    void ShowCurrentStage();
    void LogEpisodeEvent(const std::string& prefix) const;
    bool MemoryOK() const;
    void SetListenerVolume(float volume);
    void RestoreListenerVolume();
    Routine SlowMotion();
    Routine DynamicCamera(float duration, bool timeDilation);
    RoutineSlot slowMotion_;
    RoutineSlot dynamicCamera_;
};
