/*
 * Checks the heads-up display by building, in each test, only the widgets that test needs, hanging
 * them on the manager's public fields, calling the manager and running the clock until the effect
 * should be visible. Timed effects are sampled both before and after their end, so a wrong
 * duration fails as well as a missing effect. Several calls go through the manager to a helper
 * component, such as the pop-up labels or the touch control sets, and the tests look at the
 * helper's objects to see that the call arrived. Widgets must be assigned before the call that
 * uses them.
 */
#include <gtest/gtest.h>

#include "data/SingltonClass.h"
#include "hud/MissionStartPanelUI.h"
#include "hud/TouchControlsManager.h"
#include "hud/UIManager.h"
#include "hud/UIPopUpText.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {
// The manager starts with no widgets assigned, and no frame is run here, so a test can wire its
// fields before the first update.
class UIManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        hud = scene->CreateObject("HUD")->AddComponent<UIManager>();
    }
    // Without a parent the object goes under the HUD itself. Passing false for active builds
    // things that have to be hidden until the manager shows them.
    SceneObject* Child(const char* name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject* o = scene->CreateObject(name, parent ? &parent->transform() : &hud->transform());
        o->SetActive(active);
        return o;
    }
    Scene* scene = nullptr;
    UIManager* hud = nullptr;
};

// The hits come at 0 and 0.05 s and the last look is at 0.11 s. The marker is gone although the
// second hit is only 0.06 s old, so a hit while it shows does not restart the hiding time.
TEST_F(UIManagerTest, TwoQuickHitsShowOneMarkerThatHidesAfterTheFirst) {
    hud->hitmark = Child("Hitmark", nullptr, false)->AddComponent<Image>();
    hud->ShowHitmark();
    Run(0.05);
    hud->ShowHitmark();
    EXPECT_TRUE(hud->hitmark->gameObject().activeSelf());
    Run(0.06);
    EXPECT_FALSE(hud->hitmark->gameObject().activeSelf());
    // The flag has to drop along with the marker, as it tells whether a hit is still being shown.
    EXPECT_FALSE(hud->isHit);
}

TEST_F(UIManagerTest, TheHealthBarSlidesToItsShareInAQuarterSecond) {
    hud->healthBar = Child("Health")->AddComponent<Image>();
    hud->SetHealthBar(0, 1000);
    Run(0.1);
    // Part of the way through the slide the bar must not have jumped to its end value yet.
    EXPECT_GT(hud->healthBar->fillAmount, 0.0f);
    Run(0.2);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 0.0f);
    hud->SetHealthBar(250, 1000);
    Run(0.3);
    // 250 of 1000 is a share of 0.25; this time the bar slides upward from empty.
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 0.25f);
    hud->SetHealthBar(10, 0);  // no maximum: empty, never a broken number
    Run(0.3);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 0.0f);
}

// During a reload the crosshair object stays active and only its pictures are disabled, so
// anything else on that object goes on running.
TEST_F(UIManagerTest, ReloadFillsTheBarHidesTheCrosshairPicturesAndEndsOnTime) {
    SceneObject* bar = Child("Reload", nullptr, false);
    Image* fill = Child("Fill", bar)->AddComponent<Image>();
    hud->reloadBar = bar;
    SceneObject* crosshair = Child("Crosshair");
    Image* dot = Child("Dot", crosshair)->AddComponent<Image>();
    hud->crosshair = crosshair;
    hud->ReloadingStarted(1.0f);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(dot->enabled());
    EXPECT_TRUE(crosshair->activeSelf());
    Run(0.5);
    EXPECT_GT(fill->fillAmount, 0.2f);
    EXPECT_LT(fill->fillAmount, 1.0f);
    // Now 1.05 s have passed of a reload of 1 s. The bar is hidden, its fill is back at 0 for the
    // next reload and the crosshair picture is on again.
    Run(0.55);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_TRUE(dot->enabled());
}

TEST_F(UIManagerTest, CompatibleScopesAreUncoveredAndOnlyOwnedOnesCanBePressed) {
    UseFreshDataFolder();
    auto* holder = scene->CreateObject("Holder")->AddComponent<SingltonClass>();
    // Of the three scopes with a button, just number 1 is marked as owned.
    holder->gameData.scopes[1].unlocked = true;
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = Child(("Scope" + std::to_string(i)).c_str());
        // The order of these three children matters: the lock is read as child 1 and the cover as
        // child 2.
        Child("Icon", b);
        Child("Lock", b, false);
        Child("Cover", b);
        hud->scopes.emplace_back(b->AddComponent<Button>());
    }
    auto lock = [&](int i) { return hud->scopes[i]->transform().GetChild(1)->gameObject().activeSelf(); };
    auto cover = [&](int i) { return hud->scopes[i]->transform().GetChild(2)->gameObject().activeSelf(); };
    // An empty list makes every button unpressable, so a pressable one further down owes that to
    // the second call.
    hud->EnableCompatibleScopesUI({});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(hud->scopes[i]->interactable);
    // Scope 0 is not in the list and stays covered. Scope 1 is listed and owned: no cover, no
    // lock, pressable. Scope 2 is listed but not owned: the cover goes, the lock shows and it
    // cannot be pressed.
    hud->EnableCompatibleScopesUI({1, 2, 7});  // 7: no such button, skipped
    EXPECT_FALSE(hud->scopes[0]->interactable);
    EXPECT_TRUE(cover(0));
    EXPECT_TRUE(hud->scopes[1]->interactable);
    EXPECT_FALSE(cover(1));
    EXPECT_FALSE(lock(1));
    EXPECT_FALSE(hud->scopes[2]->interactable);
    EXPECT_FALSE(cover(2));
    EXPECT_TRUE(lock(2));
}

TEST_F(UIManagerTest, TheBriefingNamesTheEpisodeUnlessItIsZero) {
    auto* panel = Child("Briefing")->AddComponent<MissionStartPanelUI>();
    panel->episodeText = Child("Episode")->AddComponent<Text>();
    panel->missionNameText = Child("Name")->AddComponent<Text>();
    // Two labels for three objectives in the first call and for one in the second, so both a
    // surplus and a shortage are tried.
    panel->objectivesText = {Child("O1")->AddComponent<Text>(), Child("O2")->AddComponent<Text>()};
    panel->SetMissionInfo("1", "3", "Compound", {"Kill 3", "Survive", "ignored"});
    EXPECT_EQ(panel->episodeText->text, "EPISODE  3");
    EXPECT_EQ(panel->missionNameText->text, "Compound");
    EXPECT_EQ(panel->objectivesText[1]->text, "Survive");
    // Episode "0" must clear the text left by the first call, and the missing second objective
    // must clear "Survive".
    panel->SetMissionInfo("1", "0", "Compound", {"Kill 3"});
    EXPECT_EQ(panel->episodeText->text, "");
    EXPECT_EQ(panel->objectivesText[1]->text, "");  // fewer objectives than labels
}

TEST_F(UIManagerTest, LevelControlsSwitchOffEveryRecordOfARepeatedName) {
    auto* touch = Child("Touch")->AddComponent<TouchControlsManager>();
    SceneObject* a = Child("JumpA");
    SceneObject* b = Child("JumpB");
    SceneObject* fire = Child("Fire");
    // Fire stands between the two Jump records, so the search has to go on past its first match,
    // and past a record it must not touch.
    touch->touchControlsUI = {{"Jump", a}, {"Fire", fire}, {"Jump", b}};
    hud->touchControlsManager = touch;
    hud->DisableSpecificLevelControls({"Jump", "Nothing"});
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(fire->activeSelf());
}
}  // namespace

namespace {
TEST_F(UIManagerTest, TheTimerShowsMinutesAndSeconds) {
    hud->timerText = Child("Timer")->AddComponent<Text>();
    // 75 seconds is 1 x 60 + 15. An hour shows as 60 minutes because there is no hours part, and a
    // negative time shows as zero.
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {75, "01:15"}, {3600, "60:00"}, {-5, "00:00"}};
    for (auto [seconds, shown] : cases) {
        hud->UpdateTimer(seconds);
        EXPECT_EQ(hud->timerText->text, shown) << seconds;
    }
}

// Three kill pop-ups within the shake animate once; the label keeps the last text and fades over 2 s.
TEST_F(UIManagerTest, QuickPopUpsShakeOnceAndFadeAfterTheShake) {
    auto* popUps = Child("PopUps")->AddComponent<UIPopUpText>();
    popUps->killCountText = Child("KillCount")->AddComponent<Text>();
    popUps->xpText = Child("XP")->AddComponent<Text>();
    hud->m_UIPopUpText = popUps;
    Text& label = *popUps->killCountText;
    hud->ShowPopUpEvent("KillCount", "Enemy Kill");
    EXPECT_TRUE(popUps->killCountInProcess);
    // The second and third texts arrive while the first shake is still running; they replace the
    // text without starting another shake.
    Run(0.1);
    hud->ShowPopUpEvent("KillCount", "Double Kill");
    Run(0.1);
    hud->ShowPopUpEvent("KillCount", "Triple Kill");
    EXPECT_EQ(label.text, "Triple Kill");
    EXPECT_FLOAT_EQ(label.color.a, 1);
    // 0.35 s after the first pop-up but only 0.15 s after the third.
    Run(0.15);  // the first shake has ended: the fade has begun
    EXPECT_FALSE(popUps->killCountInProcess);
    // About half of the 2 s fade, so the alpha should be near one half; the wide limits leave room
    // for the exact start of the fade.
    Run(1);
    EXPECT_GT(label.color.a, 0.2f);
    EXPECT_LT(label.color.a, 0.8f);
    Run(1.1);
    EXPECT_FLOAT_EQ(label.color.a, 0);
    // A new pop-up is fully visible again; the XP one has its own label and prefix.
    hud->ShowPopUpEvent("XP", "20");
    EXPECT_EQ(popUps->xpText->text, "XP +20");
    EXPECT_FLOAT_EQ(popUps->xpText->color.a, 1);
    // An unknown name and an empty one are ignored: the kill label below keeps its last text.
    hud->ShowPopUpEvent("Banner", "ignored");
    hud->ShowPopUpEvent("", "ignored");
    EXPECT_EQ(label.text, "Triple Kill");
}

TEST_F(UIManagerTest, ObjectiveRowsAreWrittenClearedAndTicked) {
    ObjectiveRow row;
    row.label = Child("Label", nullptr, false)->AddComponent<Text>();
    row.check = Child("Check")->AddComponent<Toggle>();
    hud->objectiveUI.objective = {row};
    // Ticked beforehand, so that writing a new objective has to clear the tick left by an earlier
    // one.
    row.check->isOn = true;
    hud->SetSecondaryObjective(0, "Kill 3 enemies with head shots");
    EXPECT_TRUE(row.label->gameObject().activeSelf());
    EXPECT_EQ(row.label->text, "Kill 3 enemies with head shots");
    EXPECT_FALSE(row.check->isOn);
    hud->ValidateSecondaryObjective(0);
    EXPECT_TRUE(row.check->isOn);
    // A row past the end and a negative row are both ignored; these two calls pass by not
    // crashing.
    hud->ValidateSecondaryObjective(3);  // no such row: nothing
    hud->SetSecondaryObjective(-1, "x");
}

// A cutscene switches off what is on and later restores exactly that, once.
TEST_F(UIManagerTest, TouchControlsSwitchedOffForAWhileComeBackAsTheyWere) {
    auto* rigs = Child("Controls")->AddComponent<TouchControlsManager>();
    hud->touchControlsManager = rigs;
    SceneObject* move = Child("Move");
    SceneObject* fire = Child("Fire");
    SceneObject* drive = Child("Drive", nullptr, false);
    // Drive starts off, and Fire has a second record that is on.
    rigs->touchControlsUI = {{"Move", move}, {"Fire", fire}, {"Drive", drive}, {"Fire", Child("Fire2")}};
    hud->DisableCurrentlyActiveTouchControls();
    // The second call finds nothing on and must not disturb what the first one remembered.
    hud->DisableCurrentlyActiveTouchControls();
    EXPECT_FALSE(move->activeSelf());
    EXPECT_FALSE(fire->activeSelf());
    hud->EnableLastActiveTouchControls();
    EXPECT_TRUE(move->activeSelf());
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_FALSE(drive->activeSelf());
    EXPECT_TRUE(rigs->currentActiveUIList.empty());
    hud->DisableTouchControlsButton("Fire");  // the first of the name only
    EXPECT_FALSE(fire->activeSelf());
    // Record 3 is the second Fire. It came back with the restore and stays on, since the
    // single-button call stops at the first match.
    EXPECT_TRUE(rigs->touchControlsUI[3].UIObject->activeSelf());
    hud->EnableTouchControls();
    // Unlike the restore, this switches on every set, including Drive, which was off from the
    // start.
    EXPECT_TRUE(drive->activeSelf());
    hud->DisableTouchControls();
    EXPECT_FALSE(move->activeSelf());
}
}  // namespace
