/*
 * Drives a GameplayManager through starts, deaths, revives, stage completions and cutscenes, and
 * checks the HUD, the game data, the saved records and the analytics that follow. The tests call
 * Build with the level's stages, change the level or controller through its callback where needed,
 * then call the controller directly and move the clock with Run or Frames. Failure and completion
 * set their flags at once while panels and saving mostly come later, so many checks stand just
 * before and just after a delay. One test cuts the saving short at one file step after another and
 * loads the records again.
 */
#include <gtest/gtest.h>

#include "data/SaveLoadManager.h"
#include "mission/MissionFixture.h"
#include "mission/TimelineManager.h"
#include "platform/device/Device.h"
#include "support/KillAtStep.h"

namespace {
using GameplayManagerTest = MissionFixture;

TEST_F(GameplayManagerTest, CreationShowsTheBriefingAndFirstActivationRecordsTheStart) {
    // The memory flag and the start event checked at the end cannot be expected on a machine in
    // that state.
    if (MemoryAdvisor::GetMemoryState() == MemoryState::Critical) GTEST_SKIP() << "this machine is short of memory";
    // Cleared first, so that a value other than the epoch proves that the activation wrote it.
    PrefsHandler::instance->startLevelTime = {};
    Build({{"gate"}}, [](Level& l, GameplayManager&) { l.levelReward = 250; });
    EXPECT_EQ(GameplayManager::Instance, gm);
    EXPECT_EQ(GameplayManager::LevelCurrentLevel, 1);  // 0 means "not chosen" and becomes the first entry
    EXPECT_EQ(gm->GetCurrentLevel(), level);
    EXPECT_TRUE(level->gameObject().activeSelf());
    EXPECT_TRUE(hud->missionStartPanelUI->gameObject().activeSelf());
    EXPECT_EQ(hud->missionStartPanelUI->episodeText->text, "EPISODE  1");
    EXPECT_EQ(hud->missionStartPanelUI->missionNameText->text, "Compound");
    EXPECT_EQ(gm->GetLevelReward(), 250);
    EXPECT_NE(PrefsHandler::instance->startLevelTime, std::chrono::system_clock::time_point{});
    EXPECT_EQ(hud->grenadeText->text, "4");
    EXPECT_EQ(hud->medkitText->text, "4");
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
    EXPECT_TRUE(ads->memeory_OK);
    // Compares the whole log, so a second start event would fail too. The name is put together
    // from the episode number and the mission name that Build gives the level.
    EXPECT_EQ(Events(), std::vector<std::string>{"Episode_Start_1_Compound"});
}

TEST_F(GameplayManagerTest, AFailedMissionIsLoggedAndAsksForAnInterstitial) {
    ads->androidAppId = "app";
    ads->androidInterstitialId = "interstitial";
    Build({{"gate"}});
    // Set after Build, so the outcome does not hang on what the start found out about this
    // machine's memory or connection.
    ads->memeory_OK = true;
    ads->haveinternet = true;
    gm->PlayerDeath();
    // Just past the four seconds between the player's death and the death panel.
    Run(4.1);
    auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "Episode_Failed_1_Compound");
    Run(1);  // none was loaded, so one is asked for
    EXPECT_TRUE(Ads::IsInterstitialLoaded("interstitial"));
}

TEST_F(GameplayManagerTest, NoAnalyticsWithoutTheMemoryFlag) {
    Build({{"gate"}});
    ads->memeory_OK = false;
    gm->MiniObjectiveAcheived("gate");
    gm->PlayerDeath();
    Run(5);
    // The start event may have been logged during Build, before the flag was cleared, so it is
    // allowed. rfind from position 0 matches only at the beginning of the name; any completion or
    // failure event would fail here.
    for (auto& e : Events()) EXPECT_EQ(e.rfind("Episode_Start_", 0), 0u) << e;
}

TEST_F(GameplayManagerTest, PauseSlowsTimeToAHundredthAndResumeRestoresIt) {
    Build({{"gate"}});
    gm->Pause();
    EXPECT_TRUE(gm->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_TRUE(Shown(hud->pausePanel));
    gm->Resume();
    EXPECT_FALSE(gm->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(hud->pausePanel));
}

TEST_F(GameplayManagerTest, PauseStretchesTheDeathDelayAHundredfold) {
    Build({{"gate"}});
    gm->PlayerDeath();
    // At a time scale of 0.01 the four-second delay needs 400 real seconds; unpaused, the ten
    // below would be more than enough.
    gm->Pause();
    Frames(60 * 10);  // ten real seconds are a tenth of a game second
    EXPECT_FALSE(Shown(hud->playerDeathPanel));
}

// The mission fails at once; the death panel comes `delay` seconds of game time later.
void ExpectDeathPanelAfter(MissionFixture& f, double delay) {
    // The flag and the hidden controls are checked before any time passes; only the panel waits.
    // With a delay of 4.0 it must be absent at 3.9 s and shown by 4.1 s.
    EXPECT_TRUE(f.gm->levelFailed);
    EXPECT_FALSE(f.Shown(f.hud->controls));
    EXPECT_FALSE(f.Shown(f.hud->mainCanvas));
    f.Run(delay - 0.1);
    EXPECT_FALSE(f.Shown(f.hud->playerDeathPanel));
    f.Run(0.2);
    EXPECT_TRUE(f.Shown(f.hud->playerDeathPanel));
}

TEST_F(GameplayManagerTest, ThePlayersDeathShowsTheDeathPanelAfterFourSeconds) {
    Build({{"gate"}});
    gm->PlayerDeath();
    ExpectDeathPanelAfter(*this, 4.0);
}

TEST_F(GameplayManagerTest, AnAllysDeathShowsTheDeathPanelAfterTwoSeconds) {
    Build({{"gate"}});
    gm->AllyDeath();
    ExpectDeathPanelAfter(*this, 2.0);
}

TEST_F(GameplayManagerTest, ReviveClearsTheFailureAndTheDeathPanel) {
    Build({{"gate"}});
    gm->PlayerDeath();
    Run(4.1);
    ASSERT_TRUE(Shown(hud->playerDeathPanel));
    // The revive takes effect within the call: no frame is run before the checks.
    gm->ShowAdToRevive();
    EXPECT_FALSE(gm->levelFailed);
    EXPECT_FALSE(Shown(hud->playerDeathPanel));
    EXPECT_TRUE(Shown(hud->controls));
    EXPECT_TRUE(Shown(hud->mainCanvas));
    // Once revived the mission can be won again.
    gm->MiniObjectiveAcheived("gate");
    EXPECT_TRUE(gm->levelCompleted);
}

TEST_F(GameplayManagerTest, AReviveBeforeTheDeathPanelKeepsItAway) {
    Build({{"gate"}});
    gm->AllyDeath();
    Run(1);
    // The ally's panel was due two seconds after the death. The revive comes after one, and the
    // check at four, so a delay that was still running would have shown it.
    gm->AllyRevive();
    Run(3);
    EXPECT_FALSE(Shown(hud->playerDeathPanel));
}

TEST_F(GameplayManagerTest, CompletingTheLastStageUnlocksTheNextLevelAndSaves) {
    // Tallies for the pay: 60 goes into the gold and 60 into the experience. They are set before
    // Build and must survive the mission's start.
    PrefsHandler::instance->BodyShotTemp = 60;
    PrefsHandler::instance->levelXP = 60;
    Build({{"gate", "guard"}, {"depot"}});
    gm->MiniObjectiveAcheived("depot");  // not in the current stage: nothing happens
    gm->MiniObjectiveAcheived("gate");
    // The stage stays current while "guard" is still open.
    EXPECT_EQ(level->objectivesIndex, 0);
    gm->MiniObjectiveAcheived("guard");
    EXPECT_EQ(level->objectivesIndex, 1);
    EXPECT_FALSE(gm->levelCompleted);
    gm->MiniObjectiveAcheived("depot");
    // The mission counts as completed at once; the unlock, the pay and the saving follow with the
    // ending.
    EXPECT_TRUE(gm->levelCompleted);
    EXPECT_NE(PrefsHandler::instance->endLevelTime, std::chrono::system_clock::time_point{});
    Run(0.4);
    EXPECT_EQ(game().levelsUnlocked, 1);  // the ending comes half a second later
    Run(0.2);
    EXPECT_EQ(game().levelsUnlocked, 2);
    EXPECT_TRUE(Shown(hud->missionCompletePanel));
    // Loaded back from disk, because the checks on game() alone would pass even if nothing had
    // been saved.
    auto saved = SaveLoadManager::LoadGameData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->levelsUnlocked, 2);
    // The pay is saved with the unlock: the tallies as gold (with level 1's bonus of 200), the
    // platinum and, for the new level, the experience.
    EXPECT_EQ(saved->goldCoins, 3500 + 60 + 200);
    EXPECT_EQ(saved->platinumCoin, 3);
    EXPECT_EQ(saved->xp, 60);
    // Only the pay itself, 60 + 200, without the 3500 the player already had.
    EXPECT_EQ(PrefsHandler::instance->lastWin.gold, 260);
    EXPECT_EQ(PrefsHandler::instance->BodyShotTemp, 0) << "paid once";
    // The first won mission also costs its energy bar and clears the first-launch flag, both saved.
    EXPECT_EQ(saved->energyBars, 9);
    auto profile = SaveLoadManager::LoadProfileData();
    ASSERT_TRUE(profile);
    EXPECT_FALSE(profile->isFirstLaunch);
    // About five seconds after the completion the complete panel has given way to the objectives.
    Run(4.5);
    EXPECT_FALSE(Shown(hud->missionCompletePanel));
    EXPECT_TRUE(Shown(hud->missionObjectivePanel));
}

// The first win unlocks a level, takes an energy bar and ends the first launch. A kill at any
// file-system step of its saving, then a start-up's load: both records tell the same story.
TEST_F(GameplayManagerTest, AKillAtAnyWriteOfTheFirstWinLeavesRecordsThatAgree) {
    // The untouched bytes of both files, written back before each pass so that every run starts
    // from the same first-launch state.
    const auto gameBefore = Files::ReadAll(SaveLoadManager::GamePath());
    const auto profileBefore = Files::ReadAll(SaveLoadManager::ProfilePath());
    ASSERT_TRUE(gameBefore && profileBefore);
    int sawOld = 0, sawNew = 0;
    // The loop has no fixed end: n grows until the run gets through all its file steps without
    // being cut, and that run ends it.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        ASSERT_TRUE(Files::WriteAtomic(SaveLoadManager::GamePath(), *gameBefore));
        ASSERT_TRUE(Files::WriteAtomic(SaveLoadManager::ProfilePath(), *profileBefore));
        bool killed = KilledAtStep(n, [&] {
            Build({{"gate"}});
            gm->MiniObjectiveAcheived("gate");
            // Carries the run past the half-second wait, so that the saving falls inside the part
            // that can be killed.
            Run(0.6);
        });
        // The start-up's calls with default records. They must keep what is already on disk: after
        // a late kill the loads below still have to find the won values, such as 3700 gold.
        SaveLoadManager::SaveDefualtGameData(GameData());
        SaveLoadManager::SaveDefualtProfileData(ProfileData());
        auto g = SaveLoadManager::LoadGameData();
        auto p = SaveLoadManager::LoadProfileData();
        ASSERT_TRUE(g && p);
        // Each state names values from both files, so a mixture fits neither: a bar already taken
        // (9) with isFirstLaunch still true fails the assertion below.
        bool old = p->isFirstLaunch && g->energyBars == 10 && g->levelsUnlocked == 1 && g->goldCoins == 3500;
        // 3700 is 3500 plus level 1's bonus of 200; no shots were tallied in this run.
        bool won = !p->isFirstLaunch && g->energyBars == 9 && g->levelsUnlocked == 2 && g->goldCoins == 3700 &&
                   g->platinumCoin == 3;
        ASSERT_TRUE(old || won) << "first launch " << p->isFirstLaunch << ", energy " << g->energyBars
                                << ", levels " << g->levelsUnlocked;
        // Once the loads are done, no staged, temporary or journal file of the cut run may remain
        // in the data folder.
        for (const auto& e : std::filesystem::directory_iterator(dataFolder().path())) {
            std::string name = e.path().filename().string();
            EXPECT_TRUE(name.find(".staged") == std::string::npos && name.find(".tmp-") == std::string::npos &&
                        name.find("journal") == std::string::npos)
                << "left behind: " << name;
        }
        if (!killed) {
            EXPECT_TRUE(won) << "the uncut run saved its win";
            break;
        }
        (old ? sawOld : sawNew)++;
    }
    // Both outcomes must have occurred among the killed runs. Otherwise the test could pass
    // without a kill ever landing on one side of the commit. The uncut run leaves the loop before
    // it is counted.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0) << "no kill landed after the commit point";
}

TEST_F(GameplayManagerTest, TheFirstWinTakesNoEnergyBarBelowNone) {
    game().energyBars = 0;
    Build({{"gate"}});
    gm->MiniObjectiveAcheived("gate");
    Run(0.6);
    // The win still ends the first launch although there is no bar to take.
    EXPECT_FALSE(holder->profileData.isFirstLaunch);
    EXPECT_EQ(game().energyBars, 0);
    EXPECT_EQ(SaveLoadManager::LoadGameData()->energyBars, 0);
}

TEST_F(GameplayManagerTest, ADeathAfterCompletionChangesNothing) {
    Build({{"gate"}});
    gm->MiniObjectiveAcheived("gate");
    gm->PlayerDeath();
    gm->AllyDeath();
    // Whichever comes first decides: after the completion both deaths are refused, and the
    // controls stay on screen.
    EXPECT_FALSE(gm->levelFailed);
    EXPECT_TRUE(Shown(hud->controls));
    Run(5);
    EXPECT_FALSE(Shown(hud->playerDeathPanel));
    EXPECT_EQ(game().levelsUnlocked, 2);
}

TEST_F(GameplayManagerTest, CompletionAfterADeathIsIgnoredUntilARevive) {
    Build({{"gate"}});
    gm->PlayerDeath();
    gm->MiniObjectiveAcheived("gate");
    // Called directly as well, so the refusal is tested in MissionCompleted itself and not only on
    // the way through the stages.
    gm->MissionCompleted();
    EXPECT_FALSE(gm->levelCompleted);
    Run(5);
    EXPECT_EQ(game().levelsUnlocked, 1);
    EXPECT_TRUE(Shown(hud->playerDeathPanel));
}

TEST_F(GameplayManagerTest, OnlyTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int campaignLevel, unlocked, expectUnlocked;
        bool expectXp;
    } cases[] = {{1, 1, 2, true}, {8, 8, 9, true}, {2, 3, 3, false}, {9, 9, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campaignLevel);
        // Gives every case a new scene and data folder. gtest's own SetUp and TearDown around the
        // test keep the calls paired. The level is set afterwards because SetUp puts it back to 1.
        TearDown();
        SetUp();
        LevelselectionManager::currentLevel = c.campaignLevel;
        game().levelsUnlocked = c.unlocked;
        // A first win would take an energy bar; with the flag cleared the bars must stay at 10.
        holder->profileData.isFirstLaunch = false;
        PrefsHandler::instance->levelXP = 40;
        Build({{"gate"}});
        gm->MissionCompleted();
        Run(0.6);
        EXPECT_EQ(game().levelsUnlocked, c.expectUnlocked);
        EXPECT_EQ(game().xp, c.expectXp ? 40 : 0) << "experience only for a new level";
        EXPECT_EQ(game().energyBars, 10);
    }
}

TEST_F(GameplayManagerTest, AnEmptyStageCompletesWithAnyName) {
    Build({{}, {"depot"}});
    // A stage without targets has nothing left open, so the first report closes it, whatever the
    // name. It does not carry over: "depot" is still needed for the second stage.
    gm->MiniObjectiveAcheived("nobody");
    EXPECT_EQ(level->objectivesIndex, 1);
    // A kill reported by name counts towards a stage just as an achieved objective does.
    gm->EnemyKilled("depot");
    EXPECT_TRUE(gm->levelCompleted);
}

TEST_F(GameplayManagerTest, AMultiSceneLevelContinuesInItsNextScene) {
    Build({{"gate"}}, [](Level& l, GameplayManager&) {
        l.isMultipleSceneLevel = true;
        l.nextSceneName = "Streets";
    });
    gm->MiniObjectiveAcheived("gate");
    Run(0.6);
    // The ending stores the next scene's name in the preferences; no level is unlocked and no
    // complete panel appears, since the mission is not over.
    EXPECT_EQ(Prefs::GetString("LoadScene"), "Streets");
    EXPECT_EQ(game().levelsUnlocked, 1);
    EXPECT_FALSE(Shown(hud->missionCompletePanel));
}

TEST_F(GameplayManagerTest, SlowMotionOnlyStartsAtFullSpeedAndEndsAfterTwoRealSeconds) {
    Build({{"gate"}});
    Time::SetTimeScale(0.5f);
    // Time is already slowed, so the call must leave 0.5 as it is and not set 0.3.
    gm->SloMoEffect();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(1);
    gm->SloMoEffect();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    // At 60 frames a second this is about 1.83 real seconds, and the 15 frames below bring it to
    // 2.08. Measured in game time at a scale of 0.3, two seconds would take 400 frames.
    for (int i = 0; i < 110; ++i) Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    for (int i = 0; i < 15; ++i) Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameplayManagerTest, RestartWithoutEnergyOpensTheEnergyPanels) {
    Build({{"gate"}});
    SceneObject* energy = scene->CreateObject("Energy");
    // Hidden beforehand, so that only the restart can have opened it.
    energy->SetActive(false);
    offers->energyPanel = energy;
    game().energyBars = 0;
    gm->Restart();
    Frames(3);
    EXPECT_TRUE(energy->activeSelf());
    EXPECT_EQ(game().energyBars, 0);
    EXPECT_EQ(GameplayManager::Instance, gm);  // no reload
}

TEST_F(GameplayManagerTest, WeaponSwitchesAreIgnoredWhileAimingOrSprinting) {
    Build({{"gate"}});
    gm->SwitchControls = true;
    gm->SelectPlayerSecondaryWeapon();
    EXPECT_EQ(gm->SelectedWeapon, 0);
    gm->SwitchControls = false;
    gm->SelectPlayerSecondaryWeapon();
    EXPECT_EQ(gm->SelectedWeapon, 1);
}

TEST_F(GameplayManagerTest, ConsumablesNeverGoBelowZero) {
    Build({{"gate"}});
    game().grenade = 1;
    game().fireBottle = 0;
    game().medKits = 1;
    gm->OnUseProjectile(0);
    // The second use finds no grenade left and must neither go below zero nor show a negative
    // count; the medkit below is tested in the same way.
    gm->OnUseProjectile(0);
    gm->OnUseProjectile(1);
    gm->OnUseBoost(0);
    gm->OnUseBoost(0);
    EXPECT_EQ(game().grenade, 0);
    EXPECT_EQ(game().fireBottle, 0);
    EXPECT_EQ(game().medKits, 0);
    EXPECT_EQ(hud->grenadeText->text, "0");
    EXPECT_EQ(hud->medkitText->text, "0");
}

TEST_F(GameplayManagerTest, AnOpeningCutsceneHoldsTheLaunchBackUntilItEnds) {
    TimelineManager* timelines = nullptr;
    SceneObject* cutscene = nullptr;
    SceneObject* camera = nullptr;
    Build({{"gate"}}, [&](Level& l, GameplayManager& g) {
        l.cutsceneOnStart = true;
        l.startTimelineIndex = 1;
        timelines = g.gameObject().AddComponent<TimelineManager>();
        // Two timelines with a start index of 1, so playing the first one by mistake would leave
        // `cutscene` hidden.
        timelines->fps_timelines.resize(2);
        for (auto& t : timelines->fps_timelines) t.timelineObj = Panel(*scene, "Cutscene", nullptr, false);
        cutscene = timelines->fps_timelines[1].timelineObj.get();
        camera = Panel(*scene, "Camera", nullptr, true);
        g.mainCamera = camera;
    });
    int chapterStarts = 0, ready = 0;
    gm->chapterStartEvent.AddListener([&] { ++chapterStarts; });
    hub->OnPlayerReady.AddListener([&] { ++ready; });
    gm->OnLevelStart();
    EXPECT_FALSE(gm->isPlayerLaunched);
    EXPECT_EQ(ready, 0) << "not while the cutscene holds the player";
    EXPECT_TRUE(cutscene->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(Shown(hud->controls));
    // The end of the cutscene launches the player, and this brings back the camera and the
    // controls.
    timelines->OnCutsceneEnd();
    EXPECT_TRUE(gm->isPlayerLaunched);
    EXPECT_EQ(chapterStarts, 1);
    EXPECT_EQ(ready, 1) << "the hub hears once that the player has control";
    // A further launch must not tell the hub again.
    gm->Launch();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(cutscene->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(Shown(hud->controls));
}

TEST_F(GameplayManagerTest, TheEndingCutsceneLeadsToTheEndOfTheMission) {
    TimelineManager* timelines = nullptr;
    Build({{"gate"}}, [&](Level& l, GameplayManager& g) {
        l.endTimelineIndex = 0;
        timelines = g.gameObject().AddComponent<TimelineManager>();
        timelines->fps_timelines.resize(1);
        timelines->fps_timelines[0].timelineObj = Panel(*scene, "Ending", nullptr, false);
    });
    gm->MiniObjectiveAcheived("gate");
    gm->ActivateEndingScene();
    EXPECT_TRUE(timelines->fps_timelines[0].timelineObj->activeSelf());
    // Must come before OnCutsceneEnd: it marks the running cutscene as the ending, so its end
    // finishes the mission where an opening one would launch the player.
    timelines->IsEndingCutscene(true);
    timelines->OnCutsceneEnd();
    // No time is run in between: after an ending cutscene the mission's end comes without the
    // half-second wait.
    EXPECT_TRUE(Shown(hud->missionCompletePanel));
    EXPECT_EQ(game().levelsUnlocked, 2);
}

TEST_F(GameplayManagerTest, ALevelWithoutIntroRunsWithoutSecondaryObjectives) {
    Build({{"gate"}}, [](Level& l, GameplayManager&) {
        l.ignoreIntro = true;
        l.alternateIntro = "Escape";
    });
    EXPECT_TRUE(sec->noObjectives);
    // Both texts stay hidden even though the level names an alternate intro.
    EXPECT_FALSE(hud->missionStartPanelUI->episodeText->gameObject().activeSelf());
    EXPECT_FALSE(hud->missionStartPanelUI->missionNameText->gameObject().activeSelf());
}
}  // namespace
