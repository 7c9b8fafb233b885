#include <gtest/gtest.h>

#include "data/SingltonClass.h"
#include "hud/MissionStartPanelUI.h"
#include "hud/TouchControlsManager.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {
class UIManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        hud = scene->CreateObject("HUD")->AddComponent<UIManager>();
    }
    SceneObject* Child(const char* name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject* o = scene->CreateObject(name, parent ? &parent->transform() : &hud->transform());
        o->SetActive(active);
        return o;
    }
    Scene* scene = nullptr;
    UIManager* hud = nullptr;
};

TEST_F(UIManagerTest, TwoQuickHitsShowOneMarkerThatHidesAfterTheFirst) {
    hud->hitmark = Child("Hitmark", nullptr, false)->AddComponent<Image>();
    hud->ShowHitmark();
    Run(0.05);
    hud->ShowHitmark();
    EXPECT_TRUE(hud->hitmark->gameObject().activeSelf());
    Run(0.06);
    EXPECT_FALSE(hud->hitmark->gameObject().activeSelf());
    EXPECT_FALSE(hud->isHit);
}

TEST_F(UIManagerTest, TheHealthBarSlidesToItsShareInAQuarterSecond) {
    hud->healthBar = Child("Health")->AddComponent<Image>();
    hud->SetHealthBar(0, 1000);
    Run(0.1);
    EXPECT_GT(hud->healthBar->fillAmount, 0.0f);
    Run(0.2);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 0.0f);
    hud->SetHealthBar(250, 1000);
    Run(0.3);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 0.25f);
    hud->SetHealthBar(10, 0);  // no maximum: empty, never a broken number
    Run(0.3);
    EXPECT_FLOAT_EQ(hud->healthBar->fillAmount, 0.0f);
}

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
    Run(0.55);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_TRUE(dot->enabled());
}

TEST_F(UIManagerTest, CompatibleScopesAreUncoveredAndOnlyOwnedOnesCanBePressed) {
    UseFreshDataFolder();
    auto* holder = scene->CreateObject("Holder")->AddComponent<SingltonClass>();
    holder->gameData.scopes[1].unlocked = true;
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = Child(("Scope" + std::to_string(i)).c_str());
        Child("Icon", b);
        Child("Lock", b, false);
        Child("Cover", b);
        hud->scopes.emplace_back(b->AddComponent<Button>());
    }
    auto lock = [&](int i) { return hud->scopes[i]->transform().GetChild(1)->gameObject().activeSelf(); };
    auto cover = [&](int i) { return hud->scopes[i]->transform().GetChild(2)->gameObject().activeSelf(); };
    hud->EnableCompatibleScopesUI({});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(hud->scopes[i]->interactable);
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
    panel->objectivesText = {Child("O1")->AddComponent<Text>(), Child("O2")->AddComponent<Text>()};
    panel->SetMissionInfo("1", "3", "Compound", {"Kill 3", "Survive", "ignored"});
    EXPECT_EQ(panel->episodeText->text, "EPISODE  3");
    EXPECT_EQ(panel->missionNameText->text, "Compound");
    EXPECT_EQ(panel->objectivesText[1]->text, "Survive");
    panel->SetMissionInfo("1", "0", "Compound", {"Kill 3"});
    EXPECT_EQ(panel->episodeText->text, "");
    EXPECT_EQ(panel->objectivesText[1]->text, "");  // fewer objectives than labels
}

TEST_F(UIManagerTest, LevelControlsSwitchOffEveryRecordOfARepeatedName) {
    auto* touch = Child("Touch")->AddComponent<TouchControlsManager>();
    SceneObject* a = Child("JumpA");
    SceneObject* b = Child("JumpB");
    SceneObject* fire = Child("Fire");
    touch->touchControlsUI = {{"Jump", a}, {"Fire", fire}, {"Jump", b}};
    hud->touchControlsManager = touch;
    hud->DisableSpecificLevelControls({"Jump", "Nothing"});
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(fire->activeSelf());
}
}  // namespace
