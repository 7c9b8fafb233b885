// The main menu scene: the walkthrough hints, the level select's locks, stars and routes with their
// energy cost, and the loadout's lists, choices and start.
#include <gtest/gtest.h>

#include "data/SaveLoadManager.h"
#include "menus/MenuManager.h"
#include "menus/MenuSceneFixture.h"
#include "menus/OffersManager.h"
#include "platform/core/Prefs.h"

namespace {
constexpr const char* kLevels = "/Menu/LevelCanvas/LevelSelection/Levels/Content";
constexpr const char* kLoadout = "/Menu/LevelCanvas/Loadout";

// Helpers that take a path look it up in the open scene, so call them after OpenMenu. Saved state
// that shapes the menu, such as levelsUnlocked or equipSkin, is set through Game() or Profile()
// before OpenMenu.
class MainMenuTest : public MenuSceneFixture {
protected:
    void OpenMenu() {
        Open("MainmenuStreet");
        Run(1);
    }
    // Level numbers start at 1: Level(1, "Stars/Star0") gives kLevels + "/Level1/Stars/Star0", and
    // with no part the path is the tile itself. Per-level arrays start at 0, so level 1's result
    // is objectivesDone[0].
    static std::string Level(int n, const std::string& part = "") {
        return std::string(kLevels) + "/Level" + std::to_string(n) + (part.empty() ? "" : "/" + part);
    }
    LevelselectionManager* Select() { return Get<LevelselectionManager>("/Menu/LevelCanvas/LevelSelection"); }
    WeaponLoadout* Loadout() { return Get<WeaponLoadout>(kLoadout); }
    // Switches the canvas on directly instead of clicking Campaign, then gives it one frame to
    // update before a test reads or clicks it.
    void ShowLevelSelect() {
        At("/Menu/LevelCanvas")->SetActive(true);
        Frames(1);
    }
};

TEST_F(MainMenuTest, AFirstTimePlayerIsWalkedFromTheCampaignToTheLevelAndTheHintIsSavedAsDone) {
    OpenMenu();
    EXPECT_TRUE(Shown("/Menu/MenuCanvas"));
    EXPECT_TRUE(Shown("/Menu/MenuCanvas/CampaignHint"));
    EXPECT_FALSE(Shown("/Menu/MenuCanvas/ShopHint"));
    // Each click in the walkthrough brings up the next hint: Campaign leads to ChapterHint,
    // Chapter to LevelHint, and the level tile to NextHint.
    ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/Campaign"));
    Frames(2);
    EXPECT_TRUE(Shown("/Menu/LevelCanvas/LevelSelection/ChapterHint"));
    EXPECT_FALSE(Shown("/Soldier"));
    ASSERT_TRUE(Ui::Click("/Menu/LevelCanvas/LevelSelection/Chapter"));
    Frames(1);
    EXPECT_TRUE(Shown("/Menu/LevelCanvas/LevelSelection/LevelHint"));
    ASSERT_TRUE(Ui::Click(Level(1)));
    Frames(1);
    EXPECT_TRUE(Shown("/Menu/LevelCanvas/LevelSelection/NextHint"));
    // The level tile is the click that ends the walkthrough. The flag is checked in memory and
    // again in a freshly loaded profile, so clearing it without saving would fail here.
    EXPECT_FALSE(Profile().campaignWalkThrough);
    EXPECT_FALSE(SaveLoadManager::LoadProfileData()->campaignWalkThrough);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MainMenuTest, ThePlayerComingBackFromAWonMissionLandsOnTheLevelSelectWithTheStarsEarned) {
    // All three values must be in place before the menu opens, because opening it uses up
    // playNextLevel: the flag is already false right afterwards. Two objectives for level 1 should
    // light Star0 and Star1 but not Star2.
    Game().playNextLevel = true;
    Game().levelsUnlocked = 2;
    Game().objectivesDone[0] = 2;
    OpenMenu();
    EXPECT_FALSE(Game().playNextLevel);
    EXPECT_TRUE(Shown("/Menu/LevelCanvas/LevelSelection"));
    EXPECT_FALSE(Shown("/Menu/MenuCanvas"));
    EXPECT_FALSE(Shown("/Menu/MenuCanvas/CampaignHint"));
    // No tile has been clicked yet, so opening the menu has itself chosen the highest unlocked
    // level.
    EXPECT_EQ(LevelselectionManager::currentLevel, 2);
    EXPECT_TRUE(Shown(Level(1, "Stars/Star0")));
    EXPECT_TRUE(Shown(Level(1, "Stars/Star1")));
    EXPECT_FALSE(Shown(Level(1, "Stars/Star2")));
    EXPECT_TRUE(Shown(Level(1, "Unlocked")));
    EXPECT_TRUE(Shown(std::string(kLevels) + "/Light1"));
    EXPECT_FALSE(Shown(std::string(kLevels) + "/Light2"));
    EXPECT_TRUE(Shown(Level(2, "Glow")));
    EXPECT_FALSE(Shown(Level(1, "Glow")));
    // Levels 2 and 3 are in this build, level 4's mission is not: that one says so.
    EXPECT_TRUE(Shown(Level(2, "Unlocked")));
    EXPECT_FALSE(Shown(Level(2, "ComingSoon")));
    // Level 3 is still locked here, which shows that being locked is not enough to bring up the
    // coming soon label.
    EXPECT_FALSE(Shown(Level(3, "ComingSoon")));
    EXPECT_TRUE(Shown(Level(4, "ComingSoon")));
    EXPECT_FALSE(Shown(Level(1, "ComingSoon")));
}

// The levels are a road that scrolls sideways; it opens on the highest level unlocked, centred in
// its view, where a finger can tap it.
TEST_F(MainMenuTest, TheLevelRoadOpensCentredOnTheHighestLevelUnlocked) {
    const std::string view = "/Menu/LevelCanvas/LevelSelection/Levels";
    struct Case {
        int unlocked;
        bool centred;  // the first levels sit at the road's start, which cannot scroll further left
    } cases[] = {{1, false}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Game().levelsUnlocked = c.unlocked;
        Profile().campaignWalkThrough = false;
        OpenMenu();
        ShowLevelSelect();
        Frames(1);
        const UiRect viewport = Ui::RectOf(view), tile = Ui::RectOf(Level(c.unlocked));
        // Level 7 has road on its left to scroll away, so its tile can reach the middle of the
        // view. Level 1 cannot, so the check is that the road's left edge meets the view's left
        // edge.
        if (c.centred)
            EXPECT_NEAR(tile.center().x, viewport.center().x, 2);
        else
            EXPECT_NEAR(Ui::RectOf(kLevels).x, viewport.x, 1) << "the road's start";
        // The whole width of the tile must lie inside the view, and the click must then really
        // choose that level.
        EXPECT_GE(tile.x, viewport.x);
        EXPECT_LE(tile.x + tile.width, viewport.x + viewport.width);
        ASSERT_TRUE(Ui::Click(Level(c.unlocked)));
        Frames(1);
        EXPECT_EQ(LevelselectionManager::currentLevel, c.unlocked);
    }
}

TEST_F(MainMenuTest, StartingALevelFollowsItsRoute) {
    struct Case {
        const char* what;
        int unlocked, energy, level;
        const char* loadScene;  // "" : none written
        int energyAfter;
        bool noEnergyPanel, comingSoon, loading;
    } cases[] = {
        {"level 1 costs a bar", 1, 10, 1, "Compound", 9, false, false, true},
        {"no energy, nothing charged", 1, 0, 1, "", 0, true, false, false},
        {"a locked level does nothing", 1, 10, 2, "", 10, false, false, false},
        {"level 2 opens the streets", 2, 10, 2, "Streets", 9, false, false, true},
        {"a level not in the build is coming soon", 4, 10, 4, "", 10, false, true, false},
        {"level 9 is announced", 9, 10, 9, "", 10, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preference outlasts a row. Without this, the no energy row, which expects nothing
        // written, would read the "Compound" left by the row before it.
        Prefs::DeleteKey("LoadScene");
        Game().levelsUnlocked = c.unlocked;
        Game().energyBars = c.energy;
        OpenMenu();
        ShowLevelSelect();
        // Choosing a level does not charge for it; the bar is taken by the ComingSoon call.
        // Despite its name, that call also starts a level that can be played, so rows 1 and 4 end
        // in the Loading scene with 10 bars down to 9.
        Select()->OnLevelClicked(c.level);
        Select()->ComingSoon();
        Frames(1);
        EXPECT_EQ(Prefs::GetString("LoadScene"), c.loadScene);
        EXPECT_EQ(Game().energyBars, c.energyAfter);
        EXPECT_EQ(OffersManager::instance->notEnoughEnergyPanel->activeSelf(), c.noEnergyPanel);
        EXPECT_EQ(SceneManager::ActiveScene()->name(), c.loading ? "Loading" : "MainmenuStreet");
        if (c.loading) {
            // The charge must also be in the save, not just in memory.
            EXPECT_EQ(SaveLoadManager::LoadGameData()->energyBars, c.energyAfter);
            // The expected value is 1 for level 2 as well as for level 1, so this is not the
            // number of the chosen level.
            EXPECT_EQ(GameplayManager::LevelCurrentLevel, 1);
        } else {
            // Looked up only while the menu is still the active scene; in the loading rows it has
            // been replaced.
            EXPECT_EQ(Shown("/Menu/LevelCanvas/LevelSelection/ComingSoonImage"), c.comingSoon);
        }
        // The no energy row leaves its panel open and the next row expects it closed, so every row
        // ends with this reset. It runs after a switch to Loading too, so the instance has to
        // outlive the menu scene.
        OffersManager::instance->HideData();
    }
}

TEST_F(MainMenuTest, ANewPlayerChoosesAmongTheWeaponsHeOwnsAndTheStartWaitsForBothSlots) {
    OpenMenu();
    ShowLevelSelect();
    Select()->ShowLoadout();
    Frames(1);
    ASSERT_TRUE(Shown(kLoadout));
    WeaponLoadout* w = Loadout();
    // Rifles 0 and 1 are always listed; only the owned one can be chosen.
    EXPECT_EQ(w->length, 2);
    EXPECT_FLOAT_EQ(w->content->sizeDelta.x, 800);
    EXPECT_TRUE(Get<Button>(std::string(kLoadout) + "/List/Content/Primary0")->interactable);
    EXPECT_FALSE(Get<Button>(std::string(kLoadout) + "/List/Content/Primary1")->interactable);
    EXPECT_FALSE(Shown(std::string(kLoadout) + "/List/Content/Primary5"));
    // The button stays off after the rifle alone and comes on only once the pistol is chosen as
    // well.
    EXPECT_FALSE(w->nextButton->interactable);
    ASSERT_TRUE(Ui::Click(std::string(kLoadout) + "/List/Content/Primary0"));
    Frames(1);
    // Choosing a rifle refills the same list with pistols. Only one is listed.
    EXPECT_EQ(w->length, 1);  // now the pistols
    EXPECT_TRUE(Shown(std::string(kLoadout) + "/List/Content/Pistol0"));
    EXPECT_FALSE(Shown(std::string(kLoadout) + "/List/Content/Primary0"));
    EXPECT_EQ(w->primaryName->text, "AK47");
    EXPECT_FALSE(w->nextButton->interactable);
    ASSERT_TRUE(Ui::Click(std::string(kLoadout) + "/List/Content/Pistol0"));
    Frames(1);
    EXPECT_TRUE(w->nextButton->interactable);
    EXPECT_EQ(w->secondaryName->text, "Desert Eagle");
    EXPECT_EQ(WeaponLoadout::secondaryWeaponIndex, 0);
}

TEST_F(MainMenuTest, TheLoadoutChargesOneBarAndOpensTheMissionASecondLater) {
    Game().energyBars = 1;
    // Makes a second pistol available to choose, so the index checked later is 1 rather than 0.
    Game().pistol[1].unlocked = true;
    OpenMenu();
    ShowLevelSelect();
    Select()->OnLevelClicked(1);
    Select()->ShowLoadout();
    Frames(1);
    // Clicking the level has already written the scene to load; the energy is taken only at Start.
    EXPECT_EQ(Prefs::GetString("LoadScene"), "Compound");
    EXPECT_EQ(Game().energyBars, 1);  // not charged yet
    ASSERT_TRUE(Ui::Click(std::string(kLoadout) + "/List/Content/Primary0"));
    Frames(1);
    ASSERT_TRUE(Ui::Click(std::string(kLoadout) + "/List/Content/Pistol1"));
    Frames(1);
    ASSERT_TRUE(Ui::Click(std::string(kLoadout) + "/Start"));
    Frames(1);
    EXPECT_EQ(Game().energyBars, 0);
    EXPECT_EQ(SaveLoadManager::LoadGameData()->energyBars, 0);
    EXPECT_FALSE(Profile().gunSelectionHelp);
    EXPECT_EQ(WeaponLoadout::secondaryWeaponIndex, 1);
    // Just over 0.9 seconds after Start the menu must still be open. Another 0.2 passes the one
    // second delay, and the extra frames let the scene change finish.
    Run(0.9);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MainmenuStreet");
    Run(0.2);
    Frames(3);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
}

TEST_F(MainMenuTest, StartingWithoutEnergyOpensTheEnergyPanelsAndStillEndsTheGunHelp) {
    Game().energyBars = 0;
    OpenMenu();
    ShowLevelSelect();
    Select()->ShowLoadout();
    Frames(1);
    // Both slots are filled, so lack of energy is the only thing left to stop the start.
    Loadout()->SelectPrimary(0);
    Loadout()->selectSecondary(0);
    Loadout()->StartFunction();
    // Two seconds is well past the one second start delay, so a mission wrongly started would have
    // left the menu by now.
    Run(2);
    EXPECT_EQ(Game().energyBars, 0);
    EXPECT_TRUE(OffersManager::instance->notEnoughEnergyPanel->activeSelf());
    EXPECT_TRUE(OffersManager::instance->energyPanel->activeSelf());
    EXPECT_FALSE(SaveLoadManager::LoadProfileData()->gunSelectionHelp);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "MainmenuStreet");
}

TEST_F(MainMenuTest, TheSideBarShowsTheChosenLevelsObjectivesAndHowManyItsBestWinMet) {
    const std::string bar = "/Menu/LevelCanvas/LevelSelection/SideBar";
    Game().levelsUnlocked = 2;
    Game().objectivesDone[0] = 2;
    OpenMenu();
    ShowLevelSelect();
    auto label = [&](const std::string& name) { return Get<Text>(bar + "/" + name)->text; };
    struct Case {
        int level;
        const char* title;
        const char* firstObjective;
        const char* done;
        int stars;
    } cases[] = {
        {1, "LEVEL 1  COMPOUND", "Kill 3 enemies with head shots", "BEST WIN: 2 OF 3 MET", 2},
        {2, "LEVEL 2  STREETS", "Kill 4 enemies with head shots", "NO OBJECTIVES MET YET", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(Ui::Click(Level(c.level)));
        Frames(1);
        EXPECT_EQ(label("Title"), c.title);
        EXPECT_EQ(label("Objective0"), c.firstObjective);
        EXPECT_FALSE(label("Objective2").empty());
        EXPECT_EQ(label("Done"), c.done);
        // With 2 stars, Star0 and Star1 are shown and Star2 is hidden; with 0, none is.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(Shown(bar + "/Star" + std::to_string(s)), s < c.stars) << s;
    }
    // Changed while the menu is open: clicking the tile again must read the result afresh, not
    // repeat what was there at opening.
    Game().objectivesDone[0] = 0;
    ASSERT_TRUE(Ui::Click(Level(1)));
    Frames(1);
    EXPECT_EQ(label("Done"), "NO OBJECTIVES MET YET");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MainMenuTest, TheLoadoutShowsEachWeaponsPictureInItsEquippedSkin) {
    Game().riffle[0].equipSkin = 2;
    OpenMenu();
    ShowLevelSelect();
    Select()->ShowLoadout();
    Frames(1);
    // A missing image or sprite gives an empty string, so the comparison fails with a readable
    // message instead of following a null pointer.
    auto picture = [&](const std::string& path) {
        Image* i = Get<Image>(std::string(kLoadout) + path);
        return i && i->sprite ? i->sprite.path : std::string();
    };
    EXPECT_EQ(picture("/List/Content/Primary0/Picture"), "ui/weapons/Rifle0_2.png");
    EXPECT_EQ(picture("/List/Content/Primary1/Picture"), "ui/weapons/Rifle1_1.png");  // listed unowned: picture 1
    ASSERT_TRUE(Ui::Click(std::string(kLoadout) + "/List/Content/Primary0"));
    Frames(1);
    // The slot must take over the skin shown in the list and be fully opaque once it is filled.
    EXPECT_EQ(picture("/PrimarySlot/Picture"), "ui/weapons/Rifle0_2.png");
    EXPECT_FLOAT_EQ(Get<Image>(std::string(kLoadout) + "/PrimarySlot/Picture")->color.a, 1);
    // Checked last because the pistols are listed only after a rifle has been chosen.
    EXPECT_EQ(picture("/List/Content/Pistol0/Picture"), "ui/weapons/Pistol0_0.png");
}

// The walkthrough's hints sit beside what they point at, never over a control.
TEST_F(MainMenuTest, TheChapterAndLevelHintsLeaveTheLevelTilesClear) {
    OpenMenu();
    ShowLevelSelect();
    // The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0
    // to 10 and another starting at 10 are clear of each other.
    auto overlap = [](const UiRect& a, const UiRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const std::string ls = "/Menu/LevelCanvas/LevelSelection";
    for (const char* hint : {"ChapterHint", "LevelHint"}) {
        // The hints are switched on by hand, so their places are checked without playing through
        // the walkthrough.
        At(ls + "/" + hint)->SetActive(true);
        Frames(1);
        const UiRect r = Get<RectTransform>(ls + "/" + hint)->screenRect();
        for (int n = 1; n <= 9; ++n) EXPECT_FALSE(overlap(r, Get<RectTransform>(Level(n))->screenRect())) << hint << " " << n;
        EXPECT_FALSE(overlap(r, Get<RectTransform>(ls + "/Chapter")->screenRect())) << hint;
        EXPECT_FALSE(overlap(r, Get<RectTransform>(ls + "/SideBar")->screenRect())) << hint;
    }
}
}  // namespace
