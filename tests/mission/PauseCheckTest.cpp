// The pause panel's objectives view with and without the level's objectives, and its home button.
#include "mission/PauseCheck.h"

#include "hud/ObjectivesPopulator.h"
#include "mission/MissionFixture.h"
#include "results/ObjectivesCheckBox.h"

namespace {

// Adds the pause panel's parts to the built mission. Each of three rows has a text line, a tick
// and a cross; PauseCheck decides which of them show, depending on the level.
class PauseCheckTest : public MissionFixture {
protected:
    void Make(bool ignoreIntro) {
        // The parts are added inside the configure step, so they wake together with a level whose
        // flags are already set. Capturing locals by reference is fine because Build calls this
        // before it returns.
        Build({{"a"}}, [&](Level& l, GameplayManager&) {
            l.ignoreIntro = ignoreIntro;
            // Set in both variants, so a level with objectives also has a text that must not
            // appear.
            l.alternateIntro = "Find the way out.";
            SceneObject* pause = hud->pausePanel.get();
            Transform* p = &pause->transform();
            lines = pause->AddComponent<ObjectivesPopulator>();
            checks = pause->AddComponent<ObjectivesCheckBox>();
            check = pause->AddComponent<PauseCheck>();
            for (int i = 0; i < 3; ++i) {
                auto* label = Panel(*scene, "Line", p, true)->AddComponent<Text>();
                label->text = "Objective " + std::to_string(i);
                // The row order is shared: entry i of the lines, ticks and crosses belongs to the
                // same objective.
                lines->objtexts.emplace_back(label);
                checks->Done.emplace_back(Panel(*scene, "Tick", p, false));
                checks->notDone.emplace_back(Panel(*scene, "Cross", p, false));
            }
            check->homeBtn = Panel(*scene, "Home", p, true);
            // Lies beside the pause panel under the HUD and starts visible, so finding it hidden
            // later means that pausing hid it.
            check->topBar = Panel(*scene, "TopBar", h(), true);
        });
    }
    Transform* h() { return &hud->gameObject().transform(); }
    // Writes one digit per object, 1 for shown, so "100" means that only the first row shows. It
    // reads each object's own flag, whatever its parents are.
    static std::string Pattern(const std::vector<Ref<SceneObject>>& list) {
        std::string s;
        for (auto& o : list) s += o->activeSelf() ? '1' : '0';
        return s;
    }
    std::string LinesShown() const {
        std::string s;
        for (auto& t : lines->objtexts) s += t->gameObject().activeSelf() ? '1' : '0';
        return s;
    }

    ObjectivesPopulator* lines = nullptr;
    ObjectivesCheckBox* checks = nullptr;
    PauseCheck* check = nullptr;
};

TEST_F(PauseCheckTest, ALevelWithoutObjectivesShowsOneCrossedLineWithItsTextAMomentOfRealTimeLater) {
    Make(true);
    EXPECT_TRUE(check->isNoObjective);
    EXPECT_EQ(check->noObjectiveText, "Find the way out.");
    gm->Pause();
    // Ticks, crosses and lines are settled as soon as Pause returns: one cross for the single row,
    // with its text still to come.
    EXPECT_EQ(Pattern(checks->Done), "000");
    EXPECT_EQ(Pattern(checks->notDone), "100");
    EXPECT_EQ(LinesShown(), "000");
    // The game runs a hundred times slower while paused; the line comes on the real clock.
    RunRealtime(0.03);
    EXPECT_EQ(LinesShown(), "000");
    // The line appears between 0.03 and 0.06 s of real time. On the slowed game clock only about
    // 0.0006 s would have passed by then.
    RunRealtime(0.03);
    EXPECT_EQ(LinesShown(), "100");
    EXPECT_EQ(lines->objtexts[0]->text, "Find the way out.");
    EXPECT_FALSE(Shown(check->topBar));
}

TEST_F(PauseCheckTest, ALevelWithObjectivesKeepsItsListAndTheHomeButtonWaitsForTheFirstWin) {
    for (bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch);
        // Has to be set before Make, so that the components find it when they wake. The holder
        // comes from SetUp and lasts through both passes.
        holder->profileData.isFirstLaunch = firstLaunch;
        Make(false);
        gm->Pause();
        // Well past the moment at which the replacement line would have come, so the untouched
        // list is not just a matter of looking too early.
        RunRealtime(0.1);
        EXPECT_FALSE(check->isNoObjective);
        EXPECT_EQ(LinesShown(), "111");
        EXPECT_EQ(lines->objtexts[0]->text, "Objective 0");
        EXPECT_EQ(Pattern(checks->notDone), "111");
        EXPECT_EQ(Shown(check->homeBtn), !firstLaunch);
        EXPECT_FALSE(Shown(check->topBar));
        gm->Resume();
        // The second pass builds a new controller and HUD, so the old ones must go first; the
        // frame lets the destruction happen.
        Destroy(&gm->gameObject());
        Destroy(&hud->gameObject());
        Frames(1);
    }
}

}  // namespace
