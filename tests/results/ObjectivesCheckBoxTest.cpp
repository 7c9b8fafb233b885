// The mission's objectives panel after a win: a tick for each objective met, a cross for the rest,
// one star per tick from the first, counted afresh at every showing, and its buttons 3 s later.
#include <gtest/gtest.h>

#include "../mission/MissionSceneFixture.h"
#include "mission/SecObjectiveManager.h"
#include "results/ObjectivesCheckBox.h"

namespace {
constexpr const char* kPanel = "/HUD/Panels/MissionObjectives";

class ObjectivesCheckBoxTest : public MissionSceneFixture {
protected:
    ObjectivesCheckBoxTest() : MissionSceneFixture({"Compound"}) {}
    void SetUp() override {
        MissionSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        Frames(2);
        ASSERT_TRUE(gm->secObjectiveManager);
        objectives = gm->secObjectiveManager.get();
    }
    static bool Shown(const std::string& path) {
        SceneObject* o = SceneManager::FindPath(std::string(kPanel) + "/" + path);
        EXPECT_TRUE(o) << path;
        return o && o->activeInHierarchy();
    }
    static void Show(bool on) {
        SceneManager::FindPath(kPanel)->SetActive(on);
        Frames(1);
    }
    // Ticks and crosses of the three rows, and the stars lit, as the panel shows them.
    static std::string Marks() {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            const std::string row = "Row" + std::to_string(i);
            const bool done = Shown(row + "/Done"), notDone = Shown(row + "/NotDone");
            out += done == notDone ? '?' : (done ? 'v' : 'x');
        }
        out += ' ';
        for (int i = 0; i < 3; ++i) out += Shown("Stars/Star" + std::to_string(i)) ? '*' : '.';
        return out;
    }
    SecObjectiveManager* objectives = nullptr;
};

TEST_F(ObjectivesCheckBoxTest, TicksAndStarsFollowTheObjectivesMetAtEachShowing) {
    // The Compound's objectives: three head shots, two kills of one grenade, over half health.
    objectives->OnObjective(static_cast<int>(Type::Headshot), 3);
    objectives->OnObjective(static_cast<int>(Type::HealthPercent), 80);
    Show(true);
    EXPECT_EQ(Marks(), "vxv **.");
    EXPECT_FALSE(Shown("Restart"));
    Run(3.1);
    EXPECT_TRUE(Shown("Restart"));
    EXPECT_TRUE(Shown("Menu"));

    Show(false);
    Show(true);
    EXPECT_EQ(Marks(), "vxv **.") << "the same count at a second showing";
    Show(false);
    objectives->OnObjective(static_cast<int>(Type::Grenade), 2);
    Show(true);
    EXPECT_EQ(Marks(), "vvv ***");

    auto* panel = SceneManager::FindPath(kPanel)->GetComponent<ObjectivesCheckBox>();
    EXPECT_EQ(panel->GetObjectiveNotDoneCheckBox(1), SceneManager::FindPath(std::string(kPanel) + "/Row1/NotDone"));
    EXPECT_EQ(panel->GetObjectiveNotDoneCheckBox(3), nullptr);
    panel->DisableAll();
    EXPECT_EQ(Marks().substr(0, 3), "???");
}
}  // namespace
