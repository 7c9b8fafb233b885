// The settings panel of the main menu: held steppers, quality, auto-fire, the web pages and the
// credits roll, all on the live profile.
#include <gtest/gtest.h>

#include "data/SaveLoadManager.h"
#include "menus/Credits.h"
#include "menus/MenuSceneFixture.h"
#include "menus/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/ui/Ui.h"

namespace {
constexpr const char* kPanel = "/Menu/SettingsCanvas/Settings";

class SettingsTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        Open("MainmenuStreet");
        ASSERT_TRUE(At(kPanel));
    }
    // Switches the panel on directly, without the menu's button, and gives it one frame to take
    // its values from the profile. Values a test wants to see on the controls are therefore set
    // before this call.
    Settings* OpenPanel() {
        At(kPanel)->SetActive(true);
        Frames(1);
        return Get<Settings>(kPanel);
    }
    static float Slider(const char* tab, const char* name) {
        // The type needs its leading :: because this function has the same name and hides it
        // inside the class.
        return Get<::Slider>(std::string(kPanel) + "/Panels/" + tab + "/" + name)->value;
    }
};

TEST_F(SettingsTest, HoldingCameraPlusStopsOneStepPastHalfAndTheReleaseStoresIt) {
    // Starts just under 0.5 so that a single step of 0.01 crosses it: 0.495 becomes 0.505. The
    // button stays held for ten frames, yet no second step may follow.
    Profile().normalSensitivity = 0.495f;
    Settings* s = OpenPanel();
    EXPECT_FLOAT_EQ(Slider("Controls", "CameraSlider"), 0.495f);
    s->HeldCamerapluspointerDown();
    Frames(10);
    EXPECT_NEAR(Slider("Controls", "CameraSlider"), 0.505f, 1e-5);
    EXPECT_FLOAT_EQ(Profile().normalSensitivity, 0.495f);  // nothing stored while held
    // The release copies the slider into the profile, so a hold that never gets its release leaves
    // the stored value unchanged.
    s->LeftCamerapluspointerUP();
    EXPECT_NEAR(Profile().normalSensitivity, 0.505f, 1e-5);

    // Going down stops once at or below 0.01; the aim stepper and its flags are separate.
    s->HeldAimMinusPointerDown();
    Frames(30);
    s->LeftAimMinusPointerUp();
    // The small excess over 0.01 allows for float rounding. The value must still stay above zero,
    // and the camera value stored earlier must not have moved.
    EXPECT_LE(Profile().aimSensitivity, 0.0101f);
    EXPECT_GT(Profile().aimSensitivity, 0.f);
    EXPECT_NEAR(Profile().normalSensitivity, 0.505f, 1e-5);
}

TEST_F(SettingsTest, VolumeStepsByTwoHundredthsAndReachesTheListener) {
    // Five frames held take one step of 0.02 each: 0.5 - 5 * 0.02 = 0.4. The audio listener must
    // end at the same value as the profile.
    Profile().globalVolume = 0.5f;
    Settings* s = OpenPanel();
    s->HeldVolumeMinusPointerDown();
    Frames(5);
    s->LeftVolumeMinusPointerUp();
    EXPECT_NEAR(Profile().globalVolume, 0.4f, 1e-5);
    EXPECT_NEAR(AudioListener::volume, 0.4f, 1e-5);
}

TEST_F(SettingsTest, QualityStepsWithinItsLevelsAndIsStoredOnlyBySetQuality) {
    Profile().qualityLevel = 0;
    Settings* s = OpenPanel();
    // Each level has its own object, named by its index, and just the one for the current level
    // should be visible.
    auto shown = [](int i) { return Shown(std::string(kPanel) + "/Panels/Graphics/Quality" + std::to_string(i)); };
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    s->QualitySettingsLeft();  // refused at 0
    EXPECT_EQ(s->CurrentQuality, 0);
    // From 0 the four presses give 1, 2, 2, 2, so the last two check the upper end.
    for (int i = 0; i < 4; ++i) s->QualitySettingsRight();  // stops at 2
    EXPECT_EQ(s->CurrentQuality, 2);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(0));
    // Stepping changes the panel's own number and leaves the profile alone. SetQuality then stores
    // it and passes it on to the device as well.
    EXPECT_EQ(Profile().qualityLevel, 0);
    s->SetQuality();
    EXPECT_EQ(Profile().qualityLevel, 2);
    EXPECT_EQ(Device::GetQualityLevel(), 2);
}

TEST_F(SettingsTest, AutoFireFacesFollowTheProfileAndTheMenuChangesOnlyTheProfile) {
    const std::string on = std::string(kPanel) + "/Panels/Controls/AutoFireOn";
    const std::string off = std::string(kPanel) + "/Panels/Controls/AutoFireOff";
    Settings* s = OpenPanel();
    // Shown also needs the parents to be active, so the tab's page is switched on by hand before
    // its faces are checked.
    At(kPanel + std::string("/Panels/Controls"))->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(on));  // off in the profile: the authored faces stay
    EXPECT_TRUE(Shown(off));
    s->TurnOnAutoFire();
    EXPECT_TRUE(Profile().autoFire);
    EXPECT_TRUE(Shown(on));
    EXPECT_FALSE(Shown(off));
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // Opened again with auto-fire on, the on face shows whatever it showed before.
    At(on)->SetActive(false);
    // The faces are now set against the profile, and the panel is closed and opened so that its
    // opening code has to put them right.
    At(off)->SetActive(true);
    At(kPanel)->SetActive(false);
    At(kPanel)->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown(on));
    EXPECT_FALSE(Shown(off));
}

TEST_F(SettingsTest, WebPagesOpenTheirConfiguredAddressesAndTheSocialPageUnlocksItsAchievement) {
    Settings* s = OpenPanel();
    // Pairs each action with the settings field whose address it must open, through pointers to
    // members. Two of the actions share one address.
    struct Case {
        void (Settings::*op)();
        std::string Settings::*url;
    } cases[] = {{&Settings::PrivacyPolicy, &Settings::privacyPolicyUrl},
                 {&Settings::TermsofService, &Settings::privacyPolicyUrl},
                 {&Settings::RateUS, &Settings::storePageUrl},
                 {&Settings::MoreGames, &Settings::developerPageUrl}};
    for (const Case& c : cases) {
        (s->*c.op)();
        // The comparison is with the panel's own field and not a literal, so a blank field is
        // ruled out first.
        EXPECT_FALSE((s->*c.url).empty());
        EXPECT_EQ(Device::lastOpenedURL(), s->*c.url);
    }
    EXPECT_FALSE(Game().achievements[Settings::kFacebookAchievement].unlocked);
    s->Facebook();
    EXPECT_EQ(Device::lastOpenedURL(), s->socialPageUrl);
    EXPECT_TRUE(Game().achievements[Settings::kFacebookAchievement].unlocked);
    // Reading the saved data back shows that the social page action stores the unlock by itself,
    // without the panel being closed.
    auto saved = SaveLoadManager::LoadGameData();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->achievements[Settings::kFacebookAchievement].unlocked);
}

// The whole road: the ABOUT tab's button, then the achievement list from the menu.
TEST_F(SettingsTest, TheSocialPageButtonLeavesItsAchievementClaimableInTheList) {
    Run(1);  // the menu's canvas comes up
    OpenPanel();
    // The Facebook button lies on the ABOUT page, so its tab has to be opened before a click can
    // reach it. Unlike the test above, this one goes through real clicks from end to end.
    ASSERT_TRUE(Ui::Click(std::string(kPanel) + "/Tabs/Tab5"));
    Frames(1);
    ASSERT_TRUE(Ui::Click(std::string(kPanel) + "/Panels/About/Facebook"));
    Frames(1);
    EXPECT_TRUE(Game().achievements[Settings::kFacebookAchievement].unlocked);
    ASSERT_TRUE(Ui::Click(std::string(kPanel) + "/Close"));
    Frames(1);
    ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/Achievements"));
    Run(1.2);
    const std::string row = "/Offers/Canvas/AchievementPanel/List/Content/Row5";
    // The progress must read as complete, and Claim must be pressable, because the unlock alone
    // does not collect the reward.
    EXPECT_EQ(Get<Text>(row + "/Description")->text, "like facebook page (1/1)");
    EXPECT_TRUE(Get<Button>(row + "/Claim")->interactable);
}

TEST_F(SettingsTest, ClosingThePanelWritesTheProfile) {
    Settings* s = OpenPanel();
    // Changed in the live profile while the panel is open and with no slider touched, so Close
    // must save the profile as it stands and not write older slider values over it.
    Profile().normalSensitivity = 0.37f;
    s->Close();
    EXPECT_FALSE(Shown(kPanel));
    auto saved = SaveLoadManager::LoadProfileData();
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->normalSensitivity, 0.37f);
}

TEST_F(SettingsTest, TheCreditsRollClimbsHoldsWhileTouchedAndStartsOver) {
    Settings* s = OpenPanel();
    // The credits lie inside the About page, so the page must be active for the roll to show and
    // move.
    At(kPanel + std::string("/Panels/About"))->SetActive(true);
    s->Credits();
    Frames(1);
    auto* credits = Get<Credits>(kPanel + std::string("/Panels/About/Credits"));
    RectTransform* roll = credits->content.get();
    ASSERT_TRUE(roll);
    float start = roll->anchoredPosition.y;
    Frames(60);
    // Speed is counted per second and 60 frames make one second, so the roll should have climbed
    // by about speed, give or take one unit.
    EXPECT_NEAR(roll->anchoredPosition.y, start + credits->speed, 1.0);
    credits->OnScrollerTouched();
    float held = roll->anchoredPosition.y;
    Frames(30);
    EXPECT_FLOAT_EQ(roll->anchoredPosition.y, held);
    credits->OnScrollerReleased();
    // Placed 0.1 short of the end so that the next frames cross it and the roll jumps back to its
    // start. Below initialPosition + speed means less than one second of climbing since that jump,
    // which two frames easily meet.
    roll->anchoredPosition.y = credits->maxPosition - 0.1f;
    Frames(2);
    EXPECT_LT(roll->anchoredPosition.y, credits->initialPosition + credits->speed);
    credits->Back();
    EXPECT_FALSE(Shown(kPanel + std::string("/Panels/About/Credits")));
}
}  // namespace
