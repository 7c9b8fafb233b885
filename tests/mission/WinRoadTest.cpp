// The road from a won mission to the next level, as a player takes it: the win, the objectives
// panel's CONTINUE, the result screen's NEXT, the level select's second level and PLAY. A kill at any
// file-system step of that road, then a fresh start over the same data folder: the records agree
// (the unlock, its pay, the rank that pay reaches, the end of the first launch and the energy).
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "data/PrefsHandler.h"
#include "data/SaveLoadManager.h"
#include "menus/MenuSceneFixture.h"
#include "mission/GameplayManager.h"
#include "support/KillAtStep.h"

namespace {
class WinRoadTest : public MenuSceneFixture {
protected:
    static constexpr int kTalliedXp = 400;  // what the mission's kills reported: past the first rank

    // Frames until `done`, at most `seconds` of real time (the result screen counts on it).
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            RunRealtime(1.0 / 60);
        }
        return done();
    }
    static bool Active(const char* scene) {
        return SceneManager::ActiveScene() && SceneManager::ActiveScene()->name() == scene;
    }
    static bool Clickable(const std::string& path) {
        SceneObject* o = SceneManager::FindPath(path);
        return o && o->activeInHierarchy();
    }
    static bool Press(const std::string& path, double wait) {
        if (!RunUntil([&] { return Clickable(path); }, wait)) {
            SceneObject* o = SceneManager::FindPath(path);
            ADD_FAILURE() << path << " never came up in " << (SceneManager::ActiveScene() ? SceneManager::ActiveScene()->name() : "no scene")
                          << (o ? " (there, hidden)" : " (not there)");
            return false;
        }
        return Ui::Click(path);
    }

    // A start of the game over the current data folder, as far as the boot scene.
    static void Boot() {
        LevelselectionManager::currentLevel = 1;  // what the road's level select changed
        GameplayManager::LevelCurrentLevel = 0;
        Engine::Reset();
        Ui::Reset();
        Prefs::Reset();
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;  // a reset forgets it, as a new process would
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        Frames(1);
    }

    // Returns at the start of the next level, or wherever a kill or a failure ended it.
    void TakeTheRoad() {
        Open("Compound");
        auto* gm = SceneManager::FindObjectOfType<GameplayManager>();
        ASSERT_TRUE(gm);
        PrefsHandler::instance->levelXP = kTalliedXp;
        gm->MissionCompleted();
        ASSERT_TRUE(Press("/HUD/Panels/MissionObjectives/Continue", 10));
        ASSERT_TRUE(RunUntil([] { return Active("MissionCompleteScene"); }, 10));
        ASSERT_TRUE(Press("/Canvas/UpgradeGun/Later", 20));  // a new player is offered a better gun first
        ASSERT_TRUE(Press("/Canvas/Buttons/Next", 5));
        ASSERT_TRUE(RunUntil([] { return Active("MainmenuStreet"); }, 10));
        ASSERT_TRUE(Press("/Menu/LevelCanvas/LevelSelection/Levels/Content/Level2", 5));
        ASSERT_TRUE(Press("/Menu/LevelCanvas/LevelSelection/Play", 5));
        ASSERT_TRUE(RunUntil([] { return Active("Streets"); }, 10));
    }

    // 0: nothing of the win; 1: the win and its pay; 2: that and the second level started. -1: the
    // records disagree.
    static int Stage(const GameData& g, const ProfileData& p, const RankData& ranks) {
        const bool won = g.levelsUnlocked == 2;
        const bool paid = g.xp == kTalliedXp && g.goldCoins > 3500 && g.platinumCoin == 3;
        const bool unpaid = g.xp == 0 && g.goldCoins == 3500 && g.platinumCoin == 0;
        if (p.playerRank != ranks.GetRank(g.xp)) return -1;
        if (!won) return unpaid && p.isFirstLaunch && g.energyBars == 10 ? 0 : -1;
        if (!paid || p.isFirstLaunch || p.rankName != ranks.GetRankTitle(p.playerRank)) return -1;
        return g.energyBars == 9 ? 1 : g.energyBars == 8 ? 2 : -1;
    }
};

TEST_F(WinRoadTest, AKillAtAnyStepFromTheWinToTheNextLevelLeavesRecordsThatAgree) {
    // Once in this process, so that every killed copy finds the scenes and bakes in memory already.
    TakeTheRoad();
    ASSERT_TRUE(Active("Streets"));
    const GameData before = SaveLoadManager::FirstRunGameData();

    int seen[3] = {0, 0, 0};
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        UseFreshDataFolder();
        Boot();
        ASSERT_EQ(Game().levelsUnlocked, before.levelsUnlocked);
        const bool killed = KilledAtStep(n, [this] {
            TakeTheRoad();
            if (!Active("Streets")) ::_exit(1);
        });
        Restart("MainmenuStreet");
        const int stage = Stage(Game(), Profile(), *SingltonClass::Instance->GetDataContainer());
        ASSERT_GE(stage, 0) << "levels " << Game().levelsUnlocked << ", xp " << Game().xp << ", gold "
                            << Game().goldCoins << ", rank " << Profile().playerRank << ", first launch "
                            << Profile().isFirstLaunch << ", energy " << Game().energyBars;
        if (!killed) {
            EXPECT_EQ(stage, 2) << "the uncut road saved all of it";
            break;
        }
        ++seen[stage];
    }
    std::cout << "killed at each step of the road: " << seen[0] << " left nothing of the win, " << seen[1]
              << " the win and its pay, " << seen[2] << " the next level started as well\n";
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0) << "no kill landed between the win and the next level's start";
    EXPECT_GT(seen[2], 0) << "no kill landed after the next level's start was saved";
}
}  // namespace
