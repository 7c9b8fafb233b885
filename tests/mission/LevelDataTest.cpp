// A level's stages as authored in its scene: a broken stage fails the load with the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mission/Level.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// Points the asset root at a temporary folder, so SceneLoader::Build("Stages") reads the scene
// that the test has just written there.
class LevelDataTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "scenes");
    }
    // A scene with a marker point and one level whose stages are `stages` (JSON).
    void Write(const std::string& stages) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a test builds the scene. A further call replaces the whole file.
        std::ofstream(dir.path() / "scenes" / "Stages.json")
            << R"({"scene": "Stages", "objects": [{"name": "Gate", "position": [0, 0, 20]},
                 {"name": "Level1", "components": [{"type": "Level", "fields": {"miniObjectives": )"
            << stages << "}}]}]}";
    }
    TempFolder dir;
};

TEST_F(LevelDataTest, StagesCarryTheirLineAndMarker) {
    Write(R"([{"targets": ["gate"], "objectiveText": "Breach the gate", "markerTarget": "/Gate"},
              {"targets": ["hold"], "objectiveText": "Hold the gate"}])");
    std::string error;
    Scene* scene = SceneLoader::Build("Stages", error);
    ASSERT_TRUE(scene) << error;
    SceneObject* levelObject = scene->FindPath("/Level1");
    ASSERT_TRUE(levelObject);
    const Level* level = levelObject->GetComponent<Level>();
    ASSERT_EQ(level->miniObjectives.size(), 2u);
    EXPECT_EQ(level->miniObjectives[0].objectiveText, "Breach the gate");
    // The path is resolved to the transform of the very object in the built scene, not to a copy
    // of its position.
    EXPECT_EQ(level->miniObjectives[0].markerTarget.get(), &scene->FindPath("/Gate")->transform());
    EXPECT_EQ(level->miniObjectives[1].objectiveText, "Hold the gate");
    EXPECT_FALSE(level->miniObjectives[1].markerTarget) << "a stage without a marker hides it";
}

TEST_F(LevelDataTest, ABrokenStageFailsTheLoadNamingTheFileAndTheField) {
    // Each case is one broken stage list and a part of the message it must cause. In the raw
    // strings \n reaches the JSON parser as an escape, so the objective really holds a line break.
    // A line of blanks counts as missing when there is a marker. The index names the broken stage,
    // so a fault in the second one reads miniObjectives[1].
    struct Case {
        const char* stages;
        const char* expect;
    } cases[] = {
        {R"([{"targets": ["gate"], "objectiveText": "Breach\nthe gate"}])", "miniObjectives[0].objectiveText: the objective is shown on one line"},
        {R"([{"targets": ["gate"]}, {"targets": ["yard"], "markerTarget": "/Gate"}])", "miniObjectives[1].objectiveText: a stage with a marker needs its objective line"},
        {R"([{"targets": ["gate"], "objectiveText": "  ", "markerTarget": "/Gate"}])", "miniObjectives[0].objectiveText: a stage with a marker needs"},
        {R"([{"targets": ["gate"], "objectiveText": "Breach the gate", "markerTarget": "/Nowhere"}])", "miniObjectives[0].markerTarget: no object at /Nowhere"},
        {R"([{"targets": ["gate"], "objectiveText": 3}])", "miniObjectives[0].objectiveText: expected a text"},
        {R"([{"targets": ["gate"], "objectveText": "Breach the gate"}])", "objectveText: unknown field of MiniObjective"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        Write(c.stages);
        std::string error;
        // A refused scene gives null and fills `error`, which is new for each case.
        EXPECT_FALSE(SceneLoader::Build("Stages", error));
        EXPECT_NE(error.find("Stages.json"), std::string::npos) << error;
        // Only a part is compared, so the wording around it may change.
        EXPECT_NE(error.find(c.expect), std::string::npos) << "wanted: " << c.expect << "\n got: " << error;
    }
}
}  // namespace
