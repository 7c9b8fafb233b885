// The tutorial panels over the HUD, the skits they lead into, and the help prompts of the first levels.
#include "mission/GameplayTutorialManager.h"

#include "mission/GamePlayHelp.h"
#include "mission/MissionFixture.h"
#include "mission/TimelineManager.h"

namespace {

// A mission with three tutorial panels and two skits added to its manager. The tests read which
// panels are active by name and which skits have started from the order in which their start
// events fired.
class GameplayTutorialManagerTest : public MissionFixture {
protected:
    // Can be called again within a test, but the earlier manager and HUD must be destroyed first,
    // since each call builds a whole new mission and repoints the fixture's members.
    void Make(bool onlyOnFirstLaunch = false) {
        Build({{"a"}}, [&](Level&, GameplayManager& g) {
            tutorial = g.gameObject().AddComponent<GameplayTutorialManager>();
            tutorial->onlyOnFirstLaunch = onlyOnFirstLaunch;
            for (const char* name : {"Move", "Aim", "Fire"})
                tutorial->tutorialPanel.emplace_back(Panel(*scene, name, &hud->gameObject().transform(), false));
            hud->crosshair = Panel(*scene, "Crosshair", &hud->mainCanvas->transform(), false);
            timelines = g.gameObject().AddComponent<TimelineManager>();
            for (const char* name : {"Skit1", "Skit2"}) {
                TimelineInfo skit;
                skit.timelineObj = Panel(*scene, name, &g.gameObject().transform(), false);
                // The name is captured by value because the loop variable changes with each skit;
                // it points to a string literal, so it stays good for as long as the listener
                // does.
                skit.startTimelineEvent.AddListener([this, name] { started.push_back(name); });
                timelines->skits_timelines.push_back(std::move(skit));
            }
        });
    }
    // Which panels show, by name.
    std::string Showing() const {
        // The names are joined in panel order, so two panels showing at once would read "Move Aim"
        // and fail a comparison with a single name.
        std::string s;
        for (auto& p : tutorial->tutorialPanel)
            if (p->activeSelf()) s += (s.empty() ? "" : " ") + p->name;
        return s;
    }
    bool HudShown() { return Shown(hud->mainCanvas); }

    GameplayTutorialManager* tutorial = nullptr;
    TimelineManager* timelines = nullptr;
    std::vector<std::string> started;
};

TEST_F(GameplayTutorialManagerTest, PanelsShowOneAtATimeOverAHiddenHudAndTheSkipGivesTheHudBack) {
    Make();
    struct Step {
        int index;
        const char* showing;
    } steps[] = {{0, "Move"}, {2, "Aim"}, {3, "Fire"}, {1, "Move"}};
    for (auto& s : steps) {
        tutorial->RunTutorial(s.index);
        EXPECT_EQ(Showing(), s.showing) << "RunTutorial(" << s.index << ")";
        EXPECT_FALSE(HudShown());
    }
    tutorial->SkipTutorial();
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(Shown(hud->crosshair));
}

TEST_F(GameplayTutorialManagerTest, APanelThatIsNotThereLeavesTheTutorialAndHudAsTheyWere) {
    Make();
    tutorial->RunTutorial(2);
    // There are three panels, so 4 is one past the last. The call must be refused before the
    // current panel is hidden, which is why "Aim" stays.
    tutorial->RunTutorial(4);
    EXPECT_EQ(Showing(), "Aim");
    tutorial->SkipTutorial();
    // With the tutorial closed, a refused index must not hide the HUD either, because no panel
    // would be there to give it back.
    tutorial->RunTutorial(7);
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(HudShown());
}

TEST_F(GameplayTutorialManagerTest, AFirstLaunchOnlyTutorialIsNotShownOnceTheFirstMissionWasWon) {
    for (bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch);
        holder->profileData.isFirstLaunch = firstLaunch;
        Make(true);
        tutorial->RunTutorial(1);
        EXPECT_EQ(Showing(), firstLaunch ? "Move" : "");
        // When the tutorial is refused the HUD must stay visible; hiding it before checking the
        // first launch would leave the player without one.
        EXPECT_EQ(HudShown(), !firstLaunch);
        // Clears this round's manager and HUD, and lets a frame pass for their removal, before
        // Make builds the next pair.
        Destroy(&gm->gameObject());
        Destroy(&hud->gameObject());
        Frames(1);
    }
}

TEST_F(GameplayTutorialManagerTest, NextSkitHidesThePanelAndPlaysTheSkitAtOnceOrTwoSecondsLater) {
    Make();
    tutorial->RunTutorial(1);
    // Skits are numbered from 1 like the panels, so skit 1 is entry 0 of the list.
    tutorial->NextSkit(1);
    Frames(1);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(started, std::vector<std::string>{"Skit1"});
    EXPECT_TRUE(Shown(timelines->skits_timelines[0].timelineObj));

    tutorial->RunTutorial(2);
    tutorial->NextSkitDelayed(2);
    Run(1.9);
    // The panel stays up for the whole two-second wait and goes only when the skit starts, as the
    // checks at 1.9 and 2.1 seconds show.
    EXPECT_EQ(Showing(), "Aim");
    Run(0.2);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(started, (std::vector<std::string>{"Skit1", "Skit2"}));
    // Starting the second skit must also switch off the first one's object, or both would be in
    // the scene together.
    EXPECT_FALSE(Shown(timelines->skits_timelines[0].timelineObj));
    EXPECT_TRUE(Shown(timelines->skits_timelines[1].timelineObj));
}

TEST_F(GameplayTutorialManagerTest, HelpPromptsShowOnlyUpToTheSecondLevelAndEachGoesWithItsAction) {
    // The values 1 and 2 lie within the helped levels, 3 is the first beyond them and 9 is far
    // past.
    for (int unlocked : {1, 2, 3, 9}) {
        SCOPED_TRACE(unlocked);
        game().levelsUnlocked = unlocked;
        SceneObject* helpObject = scene->CreateObject("Help");
        auto* help = helpObject->AddComponent<GamePlayHelp>();
        help->grenadeHelp = Panel(*scene, "Grenade", &helpObject->transform(), true);
        help->molotovHelp = Panel(*scene, "Molotov", &helpObject->transform(), true);
        help->adrenalineHelp = Panel(*scene, "Boost", &helpObject->transform(), true);
        help->barrelHelp = Panel(*scene, "Barrel", &helpObject->transform(), true);
        // The component needs a frame to look at the unlocked levels and, when help is no longer
        // due, switch off its own object with the prompts under it.
        Frames(1);
        const bool helped = unlocked <= GamePlayHelp::kLastHelpedLevel;
        EXPECT_EQ(helpObject->activeSelf(), helped);
        if (helped) {
            help->GrenadeHelp();
            EXPECT_FALSE(help->grenadeHelp->activeSelf());
            // Each action hides its own prompt and leaves the others up, so the molotov and barrel
            // prompts are checked while they should still be showing.
            EXPECT_TRUE(help->molotovHelp->activeSelf());
            help->MolotovHelp();
            help->AdrenalineHelp();
            EXPECT_FALSE(help->molotovHelp->activeSelf());
            EXPECT_FALSE(help->adrenalineHelp->activeSelf());
            EXPECT_TRUE(help->barrelHelp->activeSelf());
            help->BarrelHelp();
            EXPECT_FALSE(help->barrelHelp->activeSelf());
        }
        Destroy(helpObject);
        Frames(1);
    }
}

}  // namespace
