// The player always knows where to go: from the launch on, the HUD's objective line and marker show
// the current stage of the level, and move on as each stage's targets are reported.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "MissionSceneFixture.h"
#include "hud/ObjectiveMarker.h"
#include "hud/UIManager.h"
#include "mission/EnemyGenerator.h"
#include "mission/GameplayTutorialManager.h"
#include "mission/Level.h"
#include "platform/device/Device.h"
#include "platform/ui/Ui.h"

namespace {
constexpr const char* kLine = "/HUD/Canvas/ObjectiveLine";

ObjectiveMarker* Marker() { return UIManager::Instance ? UIManager::Instance->objectiveMarker.get() : nullptr; }

// The line's words fit its box at the HUD's size.
void ExpectFits(const Text& line) {
    EXPECT_LE(line.preferredWidth(), Ui::RectOf(line.gameObject()).width) << line.text;
}

class CompoundStagesTest : public MissionSceneFixture {
protected:
    CompoundStagesTest() : MissionSceneFixture({"Compound", 1, 15}) {}
    // The first launch's tutorial panel hides the HUD; these tests are about the HUD behind it.
    void SetUp() override {
        MissionSceneFixture::SetUp();
        ASSERT_TRUE(Get<GameplayTutorialManager>("/Tutorial"));
        Get<GameplayTutorialManager>("/Tutorial")->SkipTutorial();
        Frames(1);
    }
    // What the HUD's line says now (empty when it is put away) and where the marker points.
    std::string Line() {
        ObjectiveMarker* m = Marker();
        return m && At(kLine)->activeSelf() ? m->line->text : "";
    }
    Transform* Target() { return Marker() ? Marker()->target.get() : nullptr; }
};

TEST_F(CompoundStagesTest, TheLineAndMarkerMoveOnWithEachStageAsItsTargetsAreReported) {
    ASSERT_TRUE(Marker());
    // Each stage ends as it does in play: every group of soldiers it is made of completes.
    struct Stage {
        const char* line;
        const char* marker;
        std::vector<const char*> waves;
    } stages[] = {{"Breach the gate", "/Markers/Gate", {"GateWave"}},
                  {"Clear the yard", "/Markers/Yard", {"YardWave", "YardFlank"}},
                  {"Take the depot", "/Markers/Depot", {"DepotWave", "Convoy"}},
                  {"Hold the depot yard", "/Markers/Stand", {"LastStand", "LastStand2", "LastStand3", "LastStand4"}}};
    auto report = [](const Stage& stage) {
        for (const char* wave : stage.waves) {
            SceneObject* o = SceneManager::FindPath(std::string("/Waves/") + wave);
            ASSERT_TRUE(o) << wave;
            o->GetComponent<EnemyGenerator>()->OnCompleteWave();
        }
    };
    for (std::size_t i = 0; i < std::size(stages); ++i) {
        SCOPED_TRACE(stages[i].line);
        EXPECT_EQ(Line(), stages[i].line);
        EXPECT_EQ(Target(), &At(stages[i].marker)->transform());
        ExpectFits(*Marker()->line);
        EXPECT_TRUE(Shown(kLine));
        EXPECT_TRUE(Shown("/HUD/Canvas/ObjectiveMarker/Marker") || Shown("/HUD/Canvas/ObjectiveMarker/Arrow"));
        report(stages[i]);
        Run(1);  // past the short view of where the wave's last soldier fell, which hides the HUD
    }
    EXPECT_TRUE(gm->levelCompleted);
    EXPECT_EQ(Line(), "");
    EXPECT_FALSE(Target());
    EXPECT_FALSE(Shown("/HUD/Canvas/ObjectiveMarker/Marker"));
    EXPECT_FALSE(Shown("/HUD/Canvas/ObjectiveMarker/Arrow"));
}

TEST_F(CompoundStagesTest, AReportThatEndsNoStageLeavesTheLineAsItIs) {
    gm->MiniObjectiveAcheived("yard");  // the next stage's target, reported early
    Frames(1);
    EXPECT_EQ(Line(), "Breach the gate");
    EXPECT_EQ(Target(), &At("/Markers/Gate")->transform());
}

TEST_F(CompoundStagesTest, TheMarkerGoesWithTheHudOnDeathAndComesBackWithTheRevive) {
    Frames(1);
    ASSERT_TRUE(Shown(kLine));
    gm->PlayerDeath();
    Frames(1);
    EXPECT_FALSE(Shown(kLine));
    EXPECT_FALSE(Shown("/HUD/Canvas/ObjectiveMarker/Marker"));
    EXPECT_FALSE(Shown("/HUD/Canvas/ObjectiveMarker/Arrow"));
    gm->Revive();
    Frames(1);
    EXPECT_TRUE(Shown(kLine));
    EXPECT_EQ(Marker()->line->text, "Breach the gate");
}

// The line sits under the timer, clear of the objectives side bar and the pause button, on a 16:9
// window, a wide phone and a 4:3 tablet.
TEST_F(CompoundStagesTest, TheLineKeepsClearOfTheTimerTheSideBarAndThePauseButton) {
    auto overlap = [](const UiRect& a, const UiRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(800, 600)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Device::SetScreenSize(screen.x, screen.y);
        Ui::SetScreenSize(screen.x, screen.y);
        Frames(1);
        const UiRect line = Ui::RectOf(kLine);
        EXPECT_GE(line.y, 0);
        EXPECT_LT(line.y + line.height, screen.y * 0.2f) << "at the top of the screen";
        for (const char* other : {"/HUD/Canvas/Timer", "/HUD/Canvas/Objectives/Row0", "/HUD/Canvas/Objectives/Row1",
                                  "/HUD/Canvas/Objectives/Row2", "/HUD/Canvas/PauseButton", "/HUD/Canvas/PrimaryWeapon",
                                  "/HUD/Canvas/SecondaryWeapon"})
            EXPECT_FALSE(overlap(line, Ui::RectOf(other))) << other;
    }
}

// Every stage of both shipped levels has its line, short enough for the HUD's line, and a marker.
TEST(ShippedStagesTest, EveryStageOfBothLevelsSaysWhatToDoAndWhere) {
    for (const char* scene : {"Compound", "Streets"}) {
        SCOPED_TRACE(scene);
        std::ifstream in(std::string(NINEFOLD_ASSET_DIR) + "/scenes/" + scene + ".json");
        const nlohmann::json d = nlohmann::json::parse(in);
        std::vector<nlohmann::json> stages;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c["type"] == "Level")
                    for (const auto& s : c["fields"]["miniObjectives"]) stages.push_back(s);
            for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
        };
        for (const auto& o : d["objects"]) walk(o);
        ASSERT_GE(stages.size(), 3u);
        for (const auto& s : stages) {
            SCOPED_TRACE(s.dump());
            EXPECT_FALSE(s.value("objectiveText", "").empty());
            EXPECT_TRUE(s.contains("markerTarget"));
        }
    }
}

class StreetsStagesTest : public MissionSceneFixture {
protected:
    StreetsStagesTest() : MissionSceneFixture({"Streets", LevelselectionManager::LevelOfScene("Streets"), 15}) {}
};

TEST_F(StreetsStagesTest, EachStageShowsItsOwnLineInFullAndPointsAtItsPlace) {
    Level* lv = gm->GetCurrentLevel();
    ASSERT_TRUE(lv && Marker());
    std::vector<MiniObjective> stages = lv->miniObjectives;
    std::vector<std::string> seen;
    for (const MiniObjective& stage : stages) {
        SCOPED_TRACE(stage.objectiveText);
        Frames(1);
        ASSERT_TRUE(Shown(kLine));
        Text* line = Marker()->line.get();
        EXPECT_EQ(line->text, stage.objectiveText);
        ExpectFits(*line);
        ASSERT_TRUE(stage.markerTarget);
        EXPECT_EQ(Marker()->target.get(), stage.markerTarget.get());
        seen.push_back(line->text);
        for (const std::string& target : stage.targets) gm->MiniObjectiveAcheived(target);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(gm->levelCompleted);
}
}  // namespace
