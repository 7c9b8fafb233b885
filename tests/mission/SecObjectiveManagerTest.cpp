#include <gtest/gtest.h>

#include "data/PrefsHandler.h"
#include "mission/SecObjectiveManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
class SecObjectiveManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        prefs = scene->CreateObject("Prefs")->AddComponent<PrefsHandler>();
        sec = scene->CreateObject("Objectives")->AddComponent<SecObjectiveManager>();
        std::string error;
        sec->ObjectiveData.path = "data/MissionObjectives";
        sec->ObjectiveData.asset = Assets::Load<MissionObjectives>(sec->ObjectiveData.path, error);
        ASSERT_TRUE(sec->ObjectiveData) << error;
        // Listening is the last step, after the fatal check, so a failed load skips the test body
        // with no pop-ups recorded.
        sec->popEvent.AddListener([this](std::string kind, std::string text) { pops.push_back(kind + ":" + text); });
    }
    void TearDown() override {
        // The asset is shared: leave its flags as a fresh load would.
        sec->GetObjectiveType(1, 1, 0);
        // The gold test ends with the unlisted level 9 selected, which is why level 1 is selected
        // again just before this reset.
        sec->ResetObjectivesTypes();
        EngineFixture::TearDown();
    }
    std::vector<std::string> KillNames() const {
        std::vector<std::string> out;
        // rfind with position 0 matches at the start alone, and 10 is the length of "KillCount:",
        // so "KillCount:Double Kill" yields "Double Kill".
        for (auto& p : pops)
            if (p.rfind("KillCount:", 0) == 0) out.push_back(p.substr(10));
        return out;
    }
    Scene* scene = nullptr;
    PrefsHandler* prefs = nullptr;
    SecObjectiveManager* sec = nullptr;
    std::vector<std::string> pops;
};

TEST_F(SecObjectiveManagerTest, ThreeKillsInsideSixSecondsMakeOneMultiKill) {
    sec->OnKillCount();
    Run(2);
    sec->OnKillCount();
    Run(2);
    sec->OnKillCount();
    // The kills fall at 0, 2 and 4 s; this takes the clock to 6.1 s, just past the window, so the
    // count has been closed and zeroed.
    Run(2.1);
    EXPECT_EQ(sec->multikills, 1);
    EXPECT_EQ(sec->killCount, 0);
    sec->OnKillCount();  // a new window
    // A lone kill runs out its own window without adding a multi-kill.
    Run(6.1);
    EXPECT_EQ(sec->multikills, 1);
    EXPECT_EQ(KillNames(), (std::vector<std::string>{"Enemy Kill", "Double Kill", "Triple Kill", "Enemy Kill"}));
    EXPECT_EQ(prefs->BodyShotTemp, 4 * 15);
    EXPECT_EQ(prefs->levelXP, 4 * 10);
}

TEST_F(SecObjectiveManagerTest, KillsPastSixInOneWindowTakeOneOfTheTopNames) {
    for (int i = 0; i < 8; ++i) sec->OnKillCount();
    auto names = KillNames();
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[5], "Legendary");
    // The seventh and eighth names may be any of the three, so the test accepts each.
    for (int i = 6; i < 8; ++i)
        EXPECT_TRUE(names[i] == "Killer" || names[i] == "Maniac" || names[i] == "Legendary") << names[i];
}

TEST_F(SecObjectiveManagerTest, AHeadshotObjectiveCompletesOnItsCount) {
    // Level 1 of the asset: first objective is three head shots.
    ASSERT_EQ(sec->GetObjectiveType(1, 1, 0), "Headshot");
    ASSERT_EQ(sec->GetObjectiveCount(1, 1, 0), 3);
    auto& objective = sec->ObjectiveData->Find(1, 1)->objectiveTypes[0];
    sec->OnHeadshot();
    sec->OnHeadshot();
    EXPECT_FALSE(objective.isCompleted);
    sec->OnHeadshot();
    EXPECT_TRUE(objective.isCompleted);
    EXPECT_EQ(pops.back(), "KillType:Headshot x 3");
    // Three head shots total 75 here and 60 XP below, which is 25 and 20 apiece.
    EXPECT_EQ(prefs->HeadshotTemp, 75);
    EXPECT_EQ(prefs->levelXP, 60);
}

// Level 1 lists 1500 gold over three objectives: each one met pays its third.
TEST_F(SecObjectiveManagerTest, TheObjectivesMetPayTheirShareOfTheLevelsGold) {
    ASSERT_EQ(sec->GetObjectiveType(1, 1, 0), "Headshot");
    EXPECT_EQ(sec->ObjectiveReward(), 0);
    for (int i = 0; i < 3; ++i) sec->OnHeadshot();
    EXPECT_EQ(sec->ObjectiveReward(), 500);
    sec->OnExplosiveKill();
    sec->OnExplosiveKill();  // two of one blast
    EXPECT_EQ(sec->ObjectiveReward(), 1000);
    sec->OnHealthAtEnd(80);
    EXPECT_EQ(sec->ObjectiveReward(), 1500);
    sec->GetObjectiveType(9, 9, 0);  // a level the asset does not list
    EXPECT_EQ(sec->ObjectiveReward(), 0);
}

// Barrel kills count for the level's barrel objective over the mission, never for its grenade one.
TEST_F(SecObjectiveManagerTest, BarrelKillsCountForTheBarrelObjectiveAndNotTheGrenadeOne) {
    struct Case {
        int chapter, level, objective;
        const char* type;
        bool completedByThree;
    } cases[] = {{1, 3, 2, "BarrelKill", true}, {2, 2, 1, "Grenade", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(sec->GetObjectiveType(c.chapter, c.level, c.objective), c.type);
        auto& objective = sec->ObjectiveData->Find(c.chapter, c.level)->objectiveTypes[c.objective];
        sec->OnBarrelKill();
        Run(2);  // apart: it is the mission's count, not one blast's
        sec->OnBarrelKill();
        EXPECT_FALSE(objective.isCompleted);
        sec->OnBarrelKill();
        EXPECT_EQ(objective.isCompleted, c.completedByThree);
        EXPECT_EQ(pops.back(), "KillType:Barrel Kill");
        sec->ResetObjectivesTypes();
    }
}

// A Grenade objective named "explosion" (the first two levels: two kills) counts the kills of one blast
// whatever went off; one named "grenade" (chapter 2, level 2: three kills) counts grenades only. Kills
// a second or more apart are two blasts.
TEST_F(SecObjectiveManagerTest, OneExplosionObjectivesCountBarrelBlastsAndGrenadeOnesDoNot) {
    // Kills in order: g a grenade's, b a barrel's, '.' a pause of a second and a half.
    struct Case {
        int chapter, level;
        const char* kills;
        bool completed;
    } cases[] = {{1, 2, "bb", true}, {1, 1, "gb", true}, {1, 2, "b.b", false}, {2, 2, "gbb", false}, {2, 2, "ggg", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " level " << c.level << ": " << c.kills);
        ASSERT_EQ(sec->GetObjectiveType(c.chapter, c.level, 1), "Grenade");
        auto& objective = sec->ObjectiveData->Find(c.chapter, c.level)->objectiveTypes[1];
        for (const char* k = c.kills; *k; ++k) {
            if (*k == 'g') sec->OnExplosiveKill();
            if (*k == 'b') sec->OnBarrelKill();
            if (*k == '.') Run(1.5);
        }
        EXPECT_EQ(objective.isCompleted, c.completed);
        Run(1.5);
        sec->ResetObjectivesTypes();
    }
}

TEST_F(SecObjectiveManagerTest, ALevelWithoutObjectivesScoresNoKills) {
    sec->SetNoObjectives();
    sec->OnKillCount();
    sec->OnHeadshot();
    sec->OnExplosiveKill();
    sec->OnBarrelKill();
    EXPECT_TRUE(pops.empty());
    EXPECT_EQ(prefs->BodyShotTemp + prefs->HeadshotTemp + prefs->ExplosivekillTemp + prefs->levelXP, 0);
}
}  // namespace

namespace {
TEST_F(SecObjectiveManagerTest, DestroyedTargetsCountForTheDestroyObjectiveThatNamesThem) {
    sec->GetObjectiveType(1, 3, 0);  // "Destroy 2 drones" first
    sec->ResetObjectivesTypes();
    std::vector<int> met;
    sec->onObjectiveCompleted.AddListener([&](int i) { met.push_back(i); });
    sec->OnTargetDestroyed("chopper");
    sec->OnTargetDestroyed("drone");
    EXPECT_TRUE(met.empty()) << "a chopper is not a drone, and one drone is not two";
    sec->OnTargetDestroyed("drone");
    EXPECT_EQ(met, (std::vector<int>{0}));
    sec->OnTargetDestroyed("drone");
    EXPECT_EQ(met, (std::vector<int>{0})) << "met once";

    sec->GetObjectiveType(1, 3, 0);
    sec->ResetObjectivesTypes();
    sec->SetNoObjectives();
    for (int i = 0; i < 3; ++i) sec->OnTargetDestroyed("drone");
    EXPECT_EQ(met.size(), 1u) << "a level without objectives keeps no score";
}
}  // namespace
