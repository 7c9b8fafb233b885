/*
 * Prepares the state that mission tests share and lets each test assemble its own mission. SetUp
 * resets the static selections and creates the scene with its data, offer and ad holders; Build
 * then adds the hub, the HUD and the controller with its level in one batch and runs a frame.
 * Build needs the scene from SetUp, and a test calls the controller only after it. Both leave raw
 * pointers to what they made, which belong to the scene and are good only until it goes.
 */
#pragma once
// A small mission scene built in code: data holder, hub, HUD with its panels, and the controller with
// one level whose stages are given by the test. Stepped on the headless clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/DisplayAdsController.h"
#include "data/PrefsHandler.h"
#include "data/SingltonClass.h"
#include "hud/MissionStartPanelUI.h"
#include "hud/UIManager.h"
#include "menus/LevelselectionManager.h"
#include "menus/OffersManager.h"
#include "menus/WeaponLoadout.h"
#include "mission/GameplayManager.h"
#include "mission/Level.h"
#include "mission/SecObjectiveManager.h"
#include "mission/SharedEventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "services/LocalAds.h"
#include "services/LocalAnalytics.h"
#include "services/MemoryAdvisor.h"
#include "support/EngineFixture.h"

class MissionFixture : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes before the holders are created, so no record saved by an earlier test can reach
        // them.
        UseFreshDataFolder();
        std::string error;
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        LocalAds::Reset();
        // These statics outlive a scene, so each test sets them again. LevelCurrentLevel starts at
        // 0, meaning no choice yet.
        LevelselectionManager::currentLevel = 1;
        GameplayManager::LevelCurrentLevel = 0;
        WeaponLoadout::primaryWeapon = WeaponLoadout::primaryWeaponType = WeaponLoadout::primaryWeaponIndex = 0;
        WeaponLoadout::secondaryWeapon = WeaponLoadout::secondaryWeaponType = WeaponLoadout::secondaryWeaponIndex = 0;
        scene = &SceneManager::CreateScene("Compound");
        SceneManager::SetActiveScene(scene);
        SceneObject* boot = scene->CreateObject("Holders");
        holder = boot->AddComponent<SingltonClass>();
        boot->AddComponent<PrefsHandler>();
        offers = boot->AddComponent<OffersManager>();
        ads = boot->AddComponent<DisplayAdsController>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        LocalAds::Reset();
    }

    static SceneObject* Panel(Scene& s, const char* name, Transform* parent, bool active) {
        SceneObject* o = s.CreateObject(name, parent);
        // Puts the object into its starting state, shown or hidden, before a test looks at it.
        o->SetActiveSilently(active);
        return o;
    }

    // `stages`: the level's mini-objective targets; `configure` may change the level and controller
    // before anything wakes.
    void Build(std::vector<std::vector<std::string>> stages,
               const std::function<void(Level&, GameplayManager&)>& configure = {}) {
        // Holds back the waking of everything created below until EndBatch. Without it components
        // could wake while the HUD's panels and the controller's level are still unset, and
        // `configure` would come too late.
        SceneManager::BeginBatch();
        SceneObject* hubObject = scene->CreateObject("Events");
        hub = hubObject->AddComponent<SharedEventManager>();
        SceneObject* hudObject = scene->CreateObject("HUD");
        hud = hudObject->AddComponent<UIManager>();
        Transform* h = &hudObject->transform();
        hud->controls = Panel(*scene, "Controls", h, true);
        hud->mainCanvas = Panel(*scene, "Canvas", h, true);
        hud->pausePanel = Panel(*scene, "Pause", h, false);
        hud->playerDeathPanel = Panel(*scene, "Death", h, false);
        hud->missionCompletePanel = Panel(*scene, "Complete", h, false);
        hud->missionObjectivePanel = Panel(*scene, "Objectives", h, false);
        SceneObject* briefing = Panel(*scene, "Briefing", h, false);
        hud->missionStartPanelUI = briefing->AddComponent<MissionStartPanelUI>();
        hud->missionStartPanelUI->episodeText = Panel(*scene, "Episode", &briefing->transform(), true)->AddComponent<Text>();
        hud->missionStartPanelUI->missionNameText = Panel(*scene, "Name", &briefing->transform(), true)->AddComponent<Text>();
        hud->grenadeText = Panel(*scene, "Grenades", h, true)->AddComponent<Text>();
        hud->molotovText = Panel(*scene, "Molotovs", h, true)->AddComponent<Text>();
        hud->medkitText = Panel(*scene, "Medkits", h, true)->AddComponent<Text>();
        SceneObject* gameplay = scene->CreateObject("Gameplay");
        gm = gameplay->AddComponent<GameplayManager>();
        sec = gameplay->AddComponent<SecObjectiveManager>();
        // Hidden at first: showing the current level is the controller's work.
        SceneObject* levelObject = Panel(*scene, "Level1", &gameplay->transform(), false);
        level = levelObject->AddComponent<Level>();
        // The source of the "EPISODE  1" and "Compound" texts and of the event names the tests
        // expect.
        level->missionInfo = {1, 1, "Compound"};
        // One stage for each inner list: {{"gate", "guard"}, {"depot"}} makes two, the first with
        // two targets. An empty inner list makes a stage without targets.
        for (auto& targets : stages) level->miniObjectives.emplace_back().targets = targets;
        gm->level.emplace_back(level);
        gm->sharedEventManager = hub;
        gm->secObjectiveManager = sec;
        // Runs last, so a test can override anything set above; an empty function is skipped.
        if (configure) configure(*level, *gm);
        SceneManager::EndBatch();
        Frames(1);
    }

    // The live data, not the saved record: a test's changes act at once but reach the disk only
    // when the game saves.
    GameData& game() { return holder->gameData; }
    // Names of all logged events in the order they are read back, without their other data.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (auto& e : LocalAnalytics::ReadAll()) names.push_back(e.name);
        return names;
    }
    // Looks only at the object's own flag, so a panel under a hidden parent still counts as shown.
    // An empty reference counts as hidden.
    bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

    // The scene, `holder`, `offers` and `ads` are set by SetUp; the others stay null until the
    // first Build.
    Scene* scene = nullptr;
    SingltonClass* holder = nullptr;
    OffersManager* offers = nullptr;
    DisplayAdsController* ads = nullptr;
    SharedEventManager* hub = nullptr;
    UIManager* hud = nullptr;
    GameplayManager* gm = nullptr;
    SecObjectiveManager* sec = nullptr;
    Level* level = nullptr;
};
