// A player who quits while the win panel is up (the game is closed there, or the phone kills it)
// finds the whole win at the next start: the unlock, the gold, the experience and the rank it
// reaches, as much as a player who stayed on to the result screen. The bot plays the Compound once in
// process; the saves as they stand on the panel are copied aside, and the built game is started on
// that copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "mission/AutoPlayer.h"
#include "mission/MissionSceneFixture.h"
#include "platform/core/Files.h"
#include "scenarios/CompoundRun.h"

namespace {
class CompoundWinPanelTest : public MissionSceneFixture {
protected:
    CompoundWinPanelTest() : MissionSceneFixture({"Compound", 1}) {}

    static std::string ActiveScene() {
        const Scene* s = SceneManager::ActiveScene();
        return s ? s->name() : "";
    }
    // Steps until `done` or `seconds` of game time have passed.
    template <class Done>
    static void StepUntil(Done done, double seconds) {
        const double end = Time::timeAsDouble() + seconds;
        while (!done() && Time::timeAsDouble() < end) Engine::Step(Engine::kHeadlessFrame);
    }
    static const JsonValue& Holder(const JsonValue& dump) {
        const JsonValue* holder = DumpFields(dump, "", "SingltonClass");
        if (!holder) throw std::runtime_error("no progress holder in the dump");
        return *holder;
    }
};

TEST_F(CompoundWinPanelTest, AQuitOnTheWinPanelKeepsTheWinsPay) {
    AutoPlayer::Launch();
    StepUntil([] { return Shown("/HUD/Panels/MissionComplete"); }, 330);
    ASSERT_TRUE(Shown("/HUD/Panels/MissionComplete")) << "the bot wins";
    Run(2);
    ASSERT_EQ(ActiveScene(), "Compound") << "still on the win panel";
    TempFolder quit;
    for (const auto& e : std::filesystem::directory_iterator(Files::persistentDataPath()))
        if (e.is_regular_file()) std::filesystem::copy_file(e.path(), quit.path() / e.path().filename());

    StepUntil([] { return ActiveScene() == "MissionCompleteScene"; }, 30);
    ASSERT_EQ(ActiveScene(), "MissionCompleteScene");
    const JsonValue resultScreen = SceneLoader::DumpState();

    std::ostringstream cmd;
    cmd << NINEFOLD_BINARY << " --headless --data-dir " << quit.path().string() << " --scene MainmenuStreet --seconds 0.5"
        << " --dump " << (quit / "out.json") << " 2>" << (quit / "stderr.txt");
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << ReadLog(quit);
    const JsonValue startDump = ReadDump(quit);
    const JsonValue& restarted = Holder(startDump);
    const JsonValue& full = Holder(resultScreen);
    for (const char* field : {"levelsUnlocked", "xp", "goldCoins", "totalGoldCoins", "platinumCoin", "energyBars"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(restarted["gameData"][field], full["gameData"][field]);
    }
    EXPECT_EQ(full["gameData"]["levelsUnlocked"], 2);
    EXPECT_GT(restarted["gameData"]["xp"].get<int>(), 0);
    EXPECT_EQ(restarted["profileData"]["playerRank"], full["profileData"]["playerRank"]);
    EXPECT_EQ(restarted["profileData"]["isFirstLaunch"], false);
}
}  // namespace
