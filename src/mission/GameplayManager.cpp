/*
 * Carries one mission from scene load to result. Awake spawns the player, Start shows the
 * briefing, OnLevelStart goes straight to Launch or plays a start timeline first, and Launch hands
 * out loadout, supplies and allies through the SharedEventManager hub. Reported objectives empty
 * the current stage's target list, and clearing the last stage completes the mission. A win and a
 * death both schedule LoadGameOver, where levelCompleted picks the ending. Two numbers matter:
 * LevelCurrentLevel chooses the Level inside this scene, while LevelselectionManager::currentLevel
 * is the campaign level that unlocks and special cases go by.
 */
#include "mission/GameplayManager.h"

#include <algorithm>
#include <chrono>

#include "ads/DisplayAdsController.h"
#include "damage/CharacterDamage.h"
#include "data/JsonClassData.h"
#include "data/PrefsHandler.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "hud/UIManager.h"
#include "menus/LevelselectionManager.h"
#include "menus/Loading.h"
#include "menus/OffersManager.h"
#include "menus/SoundManager.h"
#include "menus/WeaponLoadout.h"
#include "mission/Level.h"
#include "mission/SecObjectiveManager.h"
#include "mission/SharedEventManager.h"
#include "mission/TimelineManager.h"
#include "npc/IAllySetting.h"
#include "npc/ICommand.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "player/ICameraSet.h"
#include "player/IPlayerStat.h"
#include "player/PostProcessingManager.h"
#include "results/MissionCompleteScene.h"

NF_REGISTER(AssaultPlayer)
NF_REGISTER(GameplayManager)

namespace {
// Zero means no level has been chosen yet, and Awake turns it into 1. The value is static, so
// without this it would outlive an engine reset.
void ForgetLevel() { GameplayManager::LevelCurrentLevel = 0; }
}  // namespace
NF_ON_ENGINE_RESET(ForgetLevel)

void AssaultPlayer::Describe(TypeBuilder<AssaultPlayer>& t) {
    t.Field("mainPlayer", &AssaultPlayer::mainPlayer).Field("playerCutsceneModel", &AssaultPlayer::playerCutsceneModel);
}

void GameplayManager::Describe(TypeBuilder<GameplayManager>& t) {
    using G = GameplayManager;
    t.Field("assaultPlayer", &G::assaultPlayer)
        .Field("AllySpawn_bycutscene", &G::AllySpawn_bycutscene)
        .Field("mainCamera", &G::mainCamera)
        .Field("cutSceneCamera", &G::cutSceneCamera)
        .Field("level", &G::level)
        .Field("defendIndicatorTemplate", &G::defendIndicatorTemplate)
        .Field("secObjectiveManager", &G::secObjectiveManager)
        .Field("sharedEventManager", &G::sharedEventManager)
        .Field("postProcessingManager", &G::postProcessingManager)
        .Field("chapterStartEvent", &G::chapterStartEvent)
        .Field("riffleImages", &G::riffleImages)
        .Field("pistolImages", &G::pistolImages)
        .Field("Required_Manully_levelSet", &G::Required_Manully_levelSet)
        .State("mainPlayer", &G::mainPlayer)
        .State("ally1", &G::ally1)
        .State("ally2", &G::ally2)
        .State("defendIndicatorInstance", &G::defendIndicatorInstance)
        .State("isMobileMode", &G::isMobileMode)
        .State("isPlayerLaunched", &G::isPlayerLaunched)
        .State("levelCompleted", &G::levelCompleted)
        .State("levelFailed", &G::levelFailed)
        .State("paused", &G::paused)
        .State("levelReward", &G::levelReward)
        .State("currentAllyIndex", &G::currentAllyIndex)
        .State("timeforactionscene", &G::timeforactionscene)
        .State("SwitchControls", &G::SwitchControls)
        .State("SelectedWeapon", &G::SelectedWeapon);
    // Invoke and CancelInvoke in this class name LoadGameOver, FollowAllies and MissionObjPanelOn
    // by string, so a rename has to reach those strings as well as this table.
    t.Op("SetMission", &G::SetMission)
        .Op("OnLevelStart", &G::OnLevelStart)
        .Op("Launch", &G::Launch)
        .Op("SpawnAlly", &G::SpawnAlly)
        .Op("FollowAllies", &G::FollowAllies)
        .Op("Pause", &G::Pause)
        .Op("Resume", &G::Resume)
        .Op("Restart", &G::Restart)
        .Op("Menu", &G::Menu)
        .Op("MissionCompleteSceneFunc", &G::MissionCompleteSceneFunc)
        .Op("PlayerDeath", &G::PlayerDeath)
        .Op("AllyDeath", &G::AllyDeath)
        .Op("Revive", &G::Revive)
        .Op("AllyRevive", &G::AllyRevive)
        .Op("RevivePanelFalse", &G::RevivePanelFalse)
        .Op("ShowAdToRevive", &G::ShowAdToRevive)
        .Op("ShowAdToReviveAlly", &G::ShowAdToReviveAlly)
        .Op("EnemyKilled", &G::EnemyKilled)
        .Op("MiniObjectiveAcheived", &G::MiniObjectiveAcheived)
        .Op("MissionCompleted", &G::MissionCompleted)
        .Op("LoadGameOver", &G::LoadGameOver)
        .Op("OnSuccess", &G::OnSuccess)
        .Op("MissionObjPanelOn", &G::MissionObjPanelOn)
        .Op("ActivateEndingScene", &G::ActivateEndingScene)
        .Op("OnUseProjectile", &G::OnUseProjectile)
        .Op("OnUseBoost", &G::OnUseBoost)
        .Op("OnSelectHealthKit", &G::OnSelectHealthKit)
        .Op("RecoverHealth", &G::RecoverHealth)
        .Op("OnSelectScope", &G::OnSelectScope)
        .Op("OnSetSensitivity", &G::OnSetSensitivity)
        .Op("IsAutoFire", &G::IsAutoFire)
        .Op("ToggleAutoFire", &G::ToggleAutoFire)
        .Op("SelectPlayerPrimaryWeapon", &G::SelectPlayerPrimaryWeapon)
        .Op("SelectPlayerSecondaryWeapon", &G::SelectPlayerSecondaryWeapon)
        .Op("OnSelectedPrimaryWeapon", &G::OnSelectedPrimaryWeapon)
        .Op("OnSelectedSecondaryWeapon", &G::OnSelectedSecondaryWeapon)
        .Op("OnPlayerSprintStart", &G::OnPlayerSprintStart)
        .Op("OnPlayerSprintStop", &G::OnPlayerSprintStop)
        .Op("IsTargetInCrosshair", &G::IsTargetInCrosshair)
        .Op("EnablePerks", &G::EnablePerks)
        .Op("Reload", &G::Reload)
        .Op("ShowHitmark", &G::ShowHitmark)
        .Op("OnInteraction", &G::OnInteraction)
        .Op("SelectAlly", &G::SelectAlly)
        .Op("CommandAlly", &G::CommandAlly)
        .Op("MoveAlly1", &G::MoveAlly1)
        .Op("MoveAlly2", &G::MoveAlly2)
        .Op("EnableAlly1", &G::EnableAlly1)
        .Op("EnableAlly2", &G::EnableAlly2)
        .Op("movehumvee", &G::movehumvee)
        .Op("ShowKillPanel", &G::ShowKillPanel)
        .Op("OnPlayerFocus", &G::OnPlayerFocus)
        .Op("OnSniperZoom", &G::OnSniperZoom)
        .Op("EnableControls", &G::EnableControls)
        .Op("DisableControls", &G::DisableControls)
        .Op("EnableUI", &G::EnableUI)
        .Op("DisableUI", &G::DisableUI)
        .Op("ToggleFilmPanel", &G::ToggleFilmPanel)
        .Op("StartTimelineCutscene", &G::StartTimelineCutscene)
        .Op("UpdatePerks", &G::UpdatePerks)
        .Op("SloMoEffect", &G::SloMoEffect)
        .Op("EnableSlomo", &G::EnableSlomo)
        .Op("DisableSlomo", &G::DisableSlomo)
        .Op("timeforactioncam", &G::timeforactioncam)
        .Op("EnableActionCamera", &G::EnableActionCamera)
        .Op("EnableSlowmotiobnActionCamera", &G::EnableSlowmotiobnActionCamera)
        .Op("EnableVirtualDynamicCamera", &G::EnableVirtualDynamicCamera)
        .Op("DisableVirtualDynamicCamera", &G::DisableVirtualDynamicCamera);
}

// ---- creation and first activation -----------------------------------------------------------------
void GameplayManager::Awake() {
    Instance = this;
    Device::SetSleepTimeout(Device::kNeverSleep);
    // The time scale belongs to the engine, not the scene, so a value left behind by an earlier
    // mission would otherwise carry on here.
    Time::SetTimeScale(1);
    // Levels count from 1. This has to come before SetAssaultPlayer, because 0 makes
    // GetCurrentLevel return null and the player would start at the origin.
    if (LevelCurrentLevel == 0) LevelCurrentLevel = 1;
    if (Required_Manully_levelSet) {
        // Campaign levels 6 and 7 map to levels 1 and 2 of this scene. With another campaign level
        // the number stays as it was.
        if (LevelselectionManager::currentLevel == 6) LevelCurrentLevel = 1;
        if (LevelselectionManager::currentLevel == 7) LevelCurrentLevel = 2;
    }
    SetAssaultPlayer();
    // LoadGameOver mutes the listener on a failure, so a restarted mission has to bring the volume
    // back.
    if (SingltonClass::Instance) RestoreListenerVolume();
    RefreshAdvertGates();
}

namespace {
// The time played is read off the game's unscaled clock (a pause does not stop it, as it would not stop
// a wall clock): headless it advances exactly a frame at a time, so two runs of one build save the same
// minutes, where the wall clock saved whatever the machine's load made of them.
std::chrono::system_clock::time_point PlayClock() {
    using namespace std::chrono;
    // Lays the engine's seconds on the epoch, so one reading is no real date and only the
    // difference of two means something: a start at 12.5 and an end at 192.5 give 180 seconds
    // played.
    return system_clock::time_point{} + duration_cast<system_clock::duration>(duration<double>(Time::unscaledTimeAsDouble()));
}
}  // namespace

void GameplayManager::Start() {
    SetMission();
    OffersManager* offers = OffersManager::instance;
    if (offers && offers->topLine)
        offers->topLine->SetActive(false);
    else
        Log::Info("The offers layer's top bar is not there to hide");
    // MissionCompleted takes the matching endLevelTime. Both must come from PlayClock, or their
    // difference is meaningless.
    if (PrefsHandler::instance) PrefsHandler::instance->startLevelTime = PlayClock();
    if (!riffleImages.empty()) {
        // An index outside the list, or an empty slot in it, shows no picture instead of failing.
        auto show = [](std::vector<Ref<SceneObject>>& images, int i) {
            if (i >= 0 && i < static_cast<int>(images.size()) && images[static_cast<std::size_t>(i)])
                images[static_cast<std::size_t>(i)]->SetActive(true);
        };
        show(riffleImages, WeaponLoadout::primaryWeapon);
        show(pistolImages, WeaponLoadout::secondaryWeapon);
    }
    LogEpisodeEvent("Episode_Start_");
    WriteConsumableCounters();
}

void GameplayManager::OnDestroy() {
    // A newer manager may have put itself into Instance before this one is destroyed; clearing it
    // without the check would cut that one off.
    if (Instance == this) Instance = nullptr;
}

// LevelCurrentLevel counts from 1 and the list from 0, so 1 gives level[0]. A number outside the
// list gives null, as does an empty slot, and callers have to test for it.
Level* GameplayManager::GetCurrentLevel() const {
    const int i = LevelCurrentLevel - 1;
    if (i < 0 || i >= static_cast<int>(level.size())) return nullptr;
    return level[static_cast<std::size_t>(i)].get();
}

// Spawns the player at the level's start point and passes it to the hub, the camera and the HUD.
// Without a level or a start point it stands at the origin, unrotated. This runs in Awake, so
// mainPlayer is set by the time Launch applies the level's stats to it.
void GameplayManager::SetAssaultPlayer() {
    isMobileMode = Prefs::GetInt("PCMode") != 1;
    Level* lv = GetCurrentLevel();
    Transform* spawn = lv ? lv->playerPosition.get() : nullptr;
    glm::vec3 position = spawn ? spawn->position() : glm::vec3(0);
    glm::quat rotation = spawn ? spawn->rotation() : glm::quat(1, 0, 0, 0);
    mainPlayer = Instantiate(assaultPlayer.mainPlayer, position, rotation);
    // The mission goes on without a player. Later steps therefore test mainPlayer before they use
    // it.
    if (!mainPlayer) {
        Log::Error("The mission has no player to spawn");
        return;
    }
    if (SharedEventManager* hub = Hub()) hub->SetPlayer(mainPlayer.get(), isMobileMode);
    mainPlayer->SetActive(true);
    ICameraSet* camera = Camera();
    if (camera) camera->ActivateCamera(mainPlayer.get(), isMobileMode);
    if (UIManager* hud = Hud()) hud->SettingDamageIndicator(&mainPlayer->transform());
    if (SingltonClass::Instance && camera) {
        const ProfileData& profile = SingltonClass::Instance->profileData;
        // Campaign level 5 uses a fixed aim sensitivity in place of the player's own setting. The
        // profile itself is not changed.
        float aim = LevelselectionManager::currentLevel == 5 ? 0.03f : profile.aimSensitivity;
        camera->SetInitialSensitivity(profile.normalSensitivity, aim);
    }
    if (PostProcessingManager* post = postProcessingManager.get()) post->SetCamera(mainCamera.get());
}

// Switches the current level on, fills the briefing and takes over the level's reward. Play does
// not begin here; that waits for OnLevelStart or Launch.
void GameplayManager::SetMission() {
    Level* lv = GetCurrentLevel();
    UIManager* hud = Hud();
    if (hud) hud->EnableMissionStartPanel(true);
    if (!lv) {
        Log::Error("The mission scene has no level " + std::to_string(LevelCurrentLevel));
        return;
    }
    lv->gameObject().SetActive(true);
    if (lv->ignoreIntro) {
        if (hud) hud->SetNoMission(lv->alternateIntro);
        if (secObjectiveManager) secObjectiveManager->SetNoObjectives();
    } else {
        // Called outside the HUD test, so the level gets the secondary objective manager even when
        // there is no HUD to show the list.
        std::vector<std::string> objectives = lv->GetMissionObjectives(secObjectiveManager.get());
        if (hud)
            hud->SetMissionInfo(std::to_string(lv->missionInfo.chapterNo), std::to_string(lv->missionInfo.missionNo),
                                lv->missionInfo.missionName, objectives);
    }
    levelReward = lv->levelReward;
    UpdatePerks();
}

// With a start cutscene this returns without launching, so Launch has to be called once the
// timeline is done. Until then isPlayerLaunched stays false.
void GameplayManager::OnLevelStart() {
    Level* lv = GetCurrentLevel();
    if (lv && lv->cutsceneOnStart) {
        if (auto* timelines = GetComponent<TimelineManager>()) timelines->ActivateTimeline(lv->startTimelineIndex);
        if (SoundManager::Instance) SoundManager::Instance->Stop();
        return;
    }
    Launch();
}

void GameplayManager::Launch() {
    // Launch can be reached from OnLevelStart and as an Op. A second pass would spawn the allies
    // again and refill the supplies.
    if (isPlayerLaunched) return;
    isPlayerLaunched = true;
    Level* lv = GetCurrentLevel();
    SingltonClass* holder = SingltonClass::Instance;
    // The loadout used when there is no SingltonClass to hold saved data: type 0 for both weapons,
    // index 0 for the primary and 1 for the secondary.
    int primaryType = 0, primaryId = 0, secondaryType = 0, secondaryId = 1;
    if (holder) {
        primaryType = WeaponLoadout::primaryWeaponType;
        primaryId = WeaponLoadout::primaryWeaponIndex;
        secondaryType = WeaponLoadout::secondaryWeaponType;
        secondaryId = WeaponLoadout::secondaryWeaponIndex;
        // Level 5 is played with the second sniper rifle whichever way it was opened (the level select
        // sets it too); without the rifle the loadout's own weapon is kept.
        if (LevelselectionManager::currentLevel == 5 && holder->gameData.sniper[1].unlocked) {
            primaryType = 2;
            primaryId = 1;
        }
        // Looked up after the level 5 override, so the scopes offered fit the weapon really
        // carried. A weapon with no scope entry gets an empty list.
        UIManager* hud = Hud();
        if (hud && JsonClassData::instance) {
            auto scopes = JsonClassData::instance->GetCompatibleScopes(primaryType, primaryId);
            hud->EnableCompatibleScopesUI(scopes ? *scopes : std::vector<int>{});
        }
    }
    const int campaignLevel = LevelselectionManager::currentLevel;
    // Melee is given on campaign levels below 3 unless the level is a peaceful area: level 2 has
    // it, level 3 does not. A missing Level counts as not peaceful.
    const bool melee = !(lv && lv->isPeacefulArea) && campaignLevel < 3;
    const int primaryScope = campaignLevel == 5 ? 5 : 0;
    SharedEventManager* hub = Hub();
    UIManager* hud = Hud();
    if (hub) {
        hub->SetPlayerImmortality(lv && lv->isPlayerImmortal);
        hub->SetPlayerWeaponType(primaryType, secondaryType);
        hub->SetPlayerInput(primaryId, secondaryId, primaryScope, 0, 0, melee);
        if (holder) {
            GameData& g = holder->gameData;
            // A weapon without a property record falls back to skin 0 below.
            WeaponProperties* primary = g.GetSelectedPrimaryWeaponProperty(primaryType, primaryId);
            WeaponProperties* secondary = g.GetSelectedSecondaryWeaponProperty(secondaryType, secondaryId);
            hub->SetPlayerAttachments(primary ? primary->equipSkin : 0, secondary ? secondary->equipSkin : 0);
            if (hud) hub->SetCrosshairs(hud->crosshair.get(), hud->ignoreCrosshair.get());
            hub->SetPlayerBoosts(g.medKits);
            hub->SetPlayerProjectiles(g.grenade, g.fireBottle);
        } else {
            // Without saved data the player gets plain skins, four boosts and four of each
            // projectile, so the scene can still be played.
            hub->SetPlayerAttachments(0, 0);
            hub->SetPlayerBoosts(4);
            hub->SetPlayerProjectiles(4, 4);
        }
    }
    // The speed and health overrides have separate switches in the level's stats; with both off,
    // the player keeps the values of its template.
    if (lv && mainPlayer) {
        const PlayerStats& stats = lv->playerStats;
        if (stats.allowEffectPlayerStats)
            if (auto* stat = mainPlayer->GetComponent<IPlayerStat>())
                stat->SetPlayerSpeed(stats.playerWalkSpeed, stats.playerRunSpeed);
        if (stats.ManualHealth)
            if (auto* damage = mainPlayer->GetComponent<CharacterDamage>()) {
                // Current and maximum health are set together because MissionCompleted reports one
                // as a percentage of the other.
                damage->health = stats.PlayerHealth;
                damage->maxHealth = stats.MAXHealth;
            }
    }
    if (assaultPlayer.playerCutsceneModel) assaultPlayer.playerCutsceneModel->SetActive(false);
    if (hud && lv) hud->DisableSpecificLevelControls(lv->disableSpecificControls);
    if (hub) hub->SetPlayerAutoFire(holder ? holder->profileData.autoFire : false);
    // When a cutscene brings the allies in, SpawnAlly is left to be called from there.
    if (!AllySpawn_bycutscene) SpawnAlly();
    // Stages cleared before the launch advance the index without touching the HUD, so this shows
    // the stage really reached and not necessarily the first.
    ShowCurrentStage();
    // The player has control from here: what the level sends at him starts now, not during the briefing.
    if (hub) hub->OnPlayerReady.Invoke();
}

// Spawns up to two allies from the level's slots and prepares the hidden defend marker. There is
// no guard against a second call, which would spawn another pair and overwrite ally1 and ally2.
void GameplayManager::SpawnAlly() {
    Level* lv = GetCurrentLevel();
    if (lv) {
        // Each slot points into the Level and at this manager's own ally field, so one loop serves
        // both allies and writes the result straight into ally1 or ally2.
        struct Slot {
            TemplateRef* templ;
            Ref<Transform>* position;
            Ref<Transform>* waypoint;
            Ref<SceneObject>* spawned;
        } slots[] = {{&lv->allyTemplate1, &lv->allyPosition1, &lv->allyWaypoint1, &ally1},
                     {&lv->allyTemplate2, &lv->allyPosition2, &lv->allyWaypoint2, &ally2}};
        for (Slot& s : slots) {
            Transform* at = s.position->get();
            // A slot without a template or a position is skipped, which is how a level has one
            // ally or none.
            if (!*s.templ || !at) continue;
            SceneObject* ally = Instantiate(*s.templ, at->position(), at->rotation());
            if (!ally) continue;
            *s.spawned = ally;
            if (Transform* waypoint = s.waypoint->get())
                if (auto* setting = ally->GetComponent<IAllySetting>()) setting->AssignWaypoint(waypoint);
            if (SharedEventManager* hub = Hub()) hub->SetPlayerAlly(ally);
            // The HUD offers commands to the allies there are.
            const std::size_t row = static_cast<std::size_t>(s.spawned == &ally1 ? 0 : 1);
            if (UIManager* hud = Hud(); hud && row < hud->allyControlUI.size())
                if (SceneObject* button = hud->allyControlUI[row].allyContainer.get()) button->SetActive(true);
        }
        // The order goes out a second after the spawn, not in the same frame. FollowAllies looks
        // both references up again then and skips an empty one.
        if (ally1 || ally2) Invoke("FollowAllies", 1);
    }
    if (defendIndicatorTemplate) {
        // At the origin, with the template's own rotation; shown when an ally is told to defend.
        if (SceneObject* marker = Instantiate(defendIndicatorTemplate)) {
            marker->transform().SetPosition(glm::vec3(0));
            marker->SetActive(false);
            defendIndicatorInstance = marker;
        }
    }
}

void GameplayManager::FollowAllies() {
    for (Ref<SceneObject>* ally : {&ally1, &ally2})
        if (SceneObject* a = ally->get())
            if (auto* command = a->GetComponent<ICommand>()) command->OnCommandAlly(0, glm::vec3(0));
}

// ---- objectives, success and failure ---------------------------------------------------------------
void GameplayManager::EnemyKilled(const std::string& objective) {
    // The objective is reported first, but the kill overlay does not depend on it: it also plays
    // for a name that is no target of the current stage.
    MiniObjectiveAcheived(objective);
    if (UIManager* hud = Hud()) hud->EnemyKillOverlay();
}

// Strikes one reported name off the current stage and moves on when the stage is empty. Names for
// a later stage are not remembered: if "b" belongs to stage 2 and is reported during stage 1, it
// has to be reported again.
void GameplayManager::MiniObjectiveAcheived(const std::string& objective) {
    // Once the mission is won or failed, reports are dropped. A revive clears levelFailed, and
    // from then on they count again.
    if (levelCompleted || levelFailed) return;
    Level* lv = GetCurrentLevel();
    if (!lv) return;
    const int stages = static_cast<int>(lv->miniObjectives.size());
    // True once the last stage is done, and from the start in a level without stages. Such a level
    // has to be ended by calling MissionCompleted directly.
    if (lv->objectivesIndex < 0 || lv->objectivesIndex >= stages) return;
    // A reference, not a copy: erasing a name edits the Level itself, which is where the mission's
    // progress is kept.
    std::vector<std::string>& targets = lv->miniObjectives[static_cast<std::size_t>(lv->objectivesIndex)].targets;
    auto hit = std::find(targets.begin(), targets.end(), objective);
    // Removes one entry per report, so repeated names work as a count: with targets "a", "a", "b"
    // the stage needs two reports of "a" and one of "b", in whatever order.
    if (hit != targets.end()) targets.erase(hit);
    // The test covers unmatched names too, so a stage set up with no targets is passed by the next
    // report, whatever its name.
    if (!targets.empty()) return;
    ++lv->objectivesIndex;
    if (isPlayerLaunched) ShowCurrentStage();
    // With three stages the index runs 0, 1, 2, and reaching 3 wins the mission. The HUD line has
    // been cleared by then, as ShowCurrentStage finds no stage at 3.
    if (lv->objectivesIndex >= stages) MissionCompleted();
}

void GameplayManager::ShowCurrentStage() {
    UIManager* hud = Hud();
    Level* lv = GetCurrentLevel();
    if (!hud) return;
    const int i = lv ? lv->objectivesIndex : -1;
    // Before a level exists or after its last stage, an empty text and a null marker replace
    // whatever the HUD was showing.
    if (i < 0 || i >= static_cast<int>(lv->miniObjectives.size())) {
        hud->SetStageObjective("", nullptr);
        return;
    }
    const MiniObjective& stage = lv->miniObjectives[static_cast<std::size_t>(i)];
    hud->SetStageObjective(stage.objectiveText, stage.markerTarget.get());
}

void GameplayManager::MissionCompleted() {
    // A second report of the same win must not schedule the ending twice.
    if (levelFailed || levelCompleted) return;
    // Set now and not when the ending opens, so that a death of the player or an ally during the
    // next half second cannot turn the win into a failure.
    levelCompleted = true;
    if (PrefsHandler::instance) PrefsHandler::instance->endLevelTime = PlayClock();
    Invoke("LoadGameOver", 0.5f);
    if (secObjectiveManager) {
        // These reports must be in before OnSuccess runs, since it reads the objective reward and
        // the completed count to pay the win.
        secObjectiveManager->OnPrimaryObjective();
        CharacterDamage* body = mainPlayer ? mainPlayer->GetComponent<CharacterDamage>() : nullptr;
        // Health goes in as a percentage: 45 left of 60 reports 75. The maxHealth test keeps the
        // division from meeting zero.
        if (body && body->maxHealth > 0) secObjectiveManager->OnHealthAtEnd(body->health * 100 / body->maxHealth);
    }
    LogEpisodeEvent("Episode_Complete_");
}

// The delayed end of both outcomes. It looks at levelCompleted alone, so a call made without a win
// opens the death panel.
void GameplayManager::LoadGameOver() {
    if (levelCompleted) {
        Level* lv = GetCurrentLevel();
        // A level spread over several scenes goes on to the next one without OnSuccess, so this
        // part brings no unlock, stars, pay or save.
        if (lv && lv->isMultipleSceneLevel) {
            Loading::Open(lv->nextSceneName);
            return;
        }
        OnSuccess();
        return;
    }
    if (UIManager* hud = Hud(); hud && hud->playerDeathPanel) hud->playerDeathPanel->SetActive(true);
    // The sound stays off until Revive or AllyRevive restores it, or the Awake of a later mission
    // does.
    SetListenerVolume(0);
    if (MemoryOK()) {
        LogEpisodeEvent("Episode_Failed_");
        DisplayAdsController::instance->ShowInterstitialAd();
    }
}

// Shows the win, then works it into the game data and profile in memory: unlock, stars, first
// launch, pay. The save comes last, so a new reward has to be added above it.
void GameplayManager::OnSuccess() {
    if (UIManager* hud = Hud(); hud && hud->missionCompletePanel) hud->missionCompletePanel->SetActive(true);
    Device::SetCursorLocked(false);
    Device::SetCursorVisible(true);
    Invoke("MissionObjPanelOn", 4.5f);
    if (SoundManager::Instance) SoundManager::Instance->StopMixerAudio();
    // The result screen's objectives line pays what this win met.
    if (PrefsHandler::instance && secObjectiveManager)
        PrefsHandler::instance->ObjectiveRewardTemp = secObjectiveManager->ObjectiveReward();
    SingltonClass* holder = SingltonClass::Instance;
    // Without saved data the win is still shown, but nothing is earned or written.
    if (!holder) return;
    GameData& g = holder->gameData;
    ProfileData& p = holder->profileData;
    const int campaignLevel = LevelselectionManager::currentLevel;
    bool unlocked = false;
    // Only a win on the newest open level unlocks another: with 4 open, winning 4 opens 5, while
    // replaying 2 changes nothing. The last step is from 8 to 9.
    if (campaignLevel == g.levelsUnlocked && g.levelsUnlocked <= 8) {
        g.levelsUnlocked = campaignLevel + 1;
        unlocked = true;
    }
    // The level's stars: the best count of objectives met in any of its wins.
    if (secObjectiveManager && campaignLevel >= 1 && campaignLevel <= static_cast<int>(g.objectivesDone.size())) {
        int& stars = g.objectivesDone[static_cast<std::size_t>(campaignLevel - 1)];
        // At most three stars count, and a weaker replay does not lower the record: with 3 stored
        // and 1 met this time, 3 stays.
        const int met = std::min(3, secObjectiveManager->CompletedCount());
        stars = std::max(stars, met);
    }
    if (p.isFirstLaunch) {
        p.isFirstLaunch = false;
        // Below zero a bar bought later would only pay off the debt: the start already took one.
        g.energyBars = std::max(0, g.energyBars - 1);
    }
    // Needs the unlock result from above, so it has to follow that step.
    MissionCompleteScene::EarnWin(g, p, unlocked);
    // One write of everything the win changed and earned (unlock, stars, pay, rank, the first
    // launch's end and its energy bar), so that no quit or kill from here on can keep one and lose
    // another.
    SaveLoadManager::SaveGameAndProfile(g, p);
}

// OnSuccess schedules this 4.5 seconds ahead, which is how long the completion panel stays up
// before the objectives replace it.
void GameplayManager::MissionObjPanelOn() {
    UIManager* hud = Hud();
    if (!hud) return;
    if (hud->missionCompletePanel) hud->missionCompletePanel->SetActive(false);
    if (hud->missionObjectivePanel) hud->missionObjectivePanel->SetActive(true);
}

// Plays the level's end timeline and clears the completion panel and the music out of its way. The
// mission flags are not touched.
void GameplayManager::ActivateEndingScene() {
    Level* lv = GetCurrentLevel();
    if (auto* timelines = GetComponent<TimelineManager>(); timelines && lv) timelines->ActivateTimeline(lv->endTimelineIndex);
    if (UIManager* hud = Hud(); hud && hud->missionCompletePanel) hud->missionCompletePanel->SetActive(false);
    if (SoundManager::Instance) SoundManager::Instance->Stop();
}

// Fails the mission unless it is already won. While levelFailed is set, objectives and
// MissionCompleted are ignored. The four seconds before the death panel leave time for a revive to
// cancel it.
void GameplayManager::PlayerDeath() {
    if (levelCompleted) return;
    levelFailed = true;
    DisableControls();
    DisableUI();
    Invoke("LoadGameOver", 4);
}

// An ally's death fails the mission too, and reaches the death panel sooner.
void GameplayManager::AllyDeath() {
    if (levelCompleted) return;
    levelFailed = true;
    DisableControls();
    DisableUI();
    Invoke("LoadGameOver", 2);
}

// Undoes a player's death. Clearing levelFailed lets objectives count again, and the controls and
// HUD that PlayerDeath switched off come back.
void GameplayManager::Revive() {
    levelFailed = false;
    // A revive before the death panel came up must not bring it up afterwards.
    if (!levelCompleted) CancelInvoke("LoadGameOver");
    EnableUI();
    EnableControls();
    if (SharedEventManager* hub = Hub()) hub->OnPlayerRevive();
    if (UIManager* hud = Hud()) hud->RecoverOverlay();
    // The death panel may already have muted the listener, so the volume has to be restored here.
    RestoreListenerVolume();
}

// Takes the same steps as Revive except for the hub call, which announces the ally's return
// instead of the player's.
void GameplayManager::AllyRevive() {
    levelFailed = false;
    if (!levelCompleted) CancelInvoke("LoadGameOver");
    EnableUI();
    EnableControls();
    if (SharedEventManager* hub = Hub()) hub->OnallyRevive();
    if (UIManager* hud = Hud()) hud->RecoverOverlay();
    RestoreListenerVolume();
}

// Closes the death panel and sets normal time, but leaves levelFailed and the controls alone; the
// mission goes on only after Revive or AllyRevive.
void GameplayManager::RevivePanelFalse() {
    Time::SetTimeScale(1);
    if (UIManager* hud = Hud(); hud && hud->playerDeathPanel) hud->playerDeathPanel->SetActive(false);
}

// Despite the name, no advert is requested here: the panel closes and the player is revived at
// once.
void GameplayManager::ShowAdToRevive() {
    RevivePanelFalse();
    Revive();
}

// The counterpart for a fallen ally, likewise immediate.
void GameplayManager::ShowAdToReviveAlly() {
    RevivePanelFalse();
    AllyRevive();
}
