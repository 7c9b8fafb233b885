// The profile screen: rank from experience, the rank ladder, a rename bounded and cleaned, the
// avatar choice, all kept over a restart.
#include <gtest/gtest.h>

#include "data/SaveLoadManager.h"
#include "menus/MenuSceneFixture.h"
#include "menus/PlayerProfile.h"

namespace {
constexpr const char* kScreen = "/Menu/ProfileCanvas";

class PlayerProfileTest : public MenuSceneFixture {
protected:
    void OpenProfile() {
        Open("MainmenuStreet");
        Run(1);
        ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/ProfileCard"));
        Frames(2);
        ASSERT_TRUE(Shown(kScreen));
    }
    // Types into the name field and presses RENAME; returns what the field held when pressed.
    std::string Rename(const std::string& typed) {
        // The click comes first so that the field has the focus when the text is fed in. The old
        // name is cleared without a change notice, otherwise the typed text would be added to it.
        const std::string field = std::string(kScreen) + "/Stats/Name";
        EXPECT_TRUE(Ui::Click(field));
        auto* input = Get<InputField>(field);
        input->SetTextWithoutNotify("");
        Ui::FeedText(typed);
        // Copied before RENAME is pressed, because the press writes the cleaned name back into the
        // field. The copy may also be shorter than what was typed.
        std::string held = input->text;
        EXPECT_TRUE(Ui::Click(std::string(kScreen) + "/Stats/Rename"));
        Frames(2);
        return held;
    }
};

// A rank spans 320 xp: 319 / 320 gives 0, 320 / 320 gives 1 and 3199 / 320 gives 9. From there the
// rank is capped, so 5000 stays at 9 where plain division would give 15, and negative experience
// counts as rank 0.
TEST(PlayerRanks, ExperienceGivesTheRankAndTheTopRankIsNine) {
    for (auto [xp, rank] : {std::pair{0, 0}, {319, 0}, {320, 1}, {3199, 9}, {3200, 9}, {5000, 9}, {-5, 0}})
        EXPECT_EQ(PlayerProfile::RankOf(xp), rank) << xp;
}

TEST(PlayerNames, TypedNamesAreBoundedAndCleaned) {
    // Expected results keep at most 16 characters, trim the ends and squeeze inner runs of spaces
    // to one. Control characters vanish without leaving a space, and of a tag only the angle
    // brackets go. A name with nothing left becomes "Player". One literal is split before "evil"
    // because the e would otherwise be read as part of the hex escape.
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"", "Player"},
        {"   ", "Player"},
        {"Ghost", "Ghost"},
        {"  Lone   Wolf  ", "Lone Wolf"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"<color=red>X</color>", "color=redX/color"},
        {"bad\nname\t\x01\x7f", "badname"},
        {"Jos\xc3\xa9", "Jos\xc3\xa9"},                 // Latin-1 letters stay
        {"\xff\xfe\xc3", "Player"},                      // broken UTF-8 goes
        {"\xe2\x80\xae" "evil\xf0\x9f\x92\xa3", "evil"},    // direction overrides and signs the font lacks go
        {std::string(100000, 'A'), std::string(16, 'A')},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 bytes, since one case is 100000 characters long and would flood a
        // failure message.
        SCOPED_TRACE(c.typed.substr(0, 40));
        EXPECT_EQ(PlayerProfile::SanitiseName(c.typed), c.stored);
    }
}

TEST_F(PlayerProfileTest, TheScreenShowsTheRankAndTheLadderFromExperience) {
    // Set before the screen opens, as the rank is worked out from it: 700 / 320 is 2 with a
    // remainder, so rank 2.
    Game().xp = 700;
    OpenProfile();
    EXPECT_EQ(Profile().playerRank, 2);
    EXPECT_EQ(Get<Text>(std::string(kScreen) + "/Stats/Title")->text, "Private");
    // Rank n requires n * 320 xp, so rank 3 asks for 960 and rank 4 for 1280. Rank 0 requires
    // nothing and its bar must be full.
    EXPECT_EQ(Get<Text>(std::string(kScreen) + "/Ranks/Rank3/Required")->text, "Required 960 Xp");
    EXPECT_EQ(Get<Image>(std::string(kScreen) + "/Ranks/Rank0/Bar/Fill")->fillAmount, 1);
    // A rank not yet reached shows the share gathered so far, here 700 / 1280 or about 0.55.
    EXPECT_NEAR(Get<Image>(std::string(kScreen) + "/Ranks/Rank4/Bar/Fill")->fillAmount, 700.f / 1280, 1e-5);
    EXPECT_TRUE(Get<Image>(std::string(kScreen) + "/Stats/TitleImage")->sprite);
}

TEST_F(PlayerProfileTest, ARenameAndAnAvatarAreSavedAndCleanedAndSurviveARestart) {
    OpenProfile();
    const std::string held = Rename(" <b>Night\x07Owl</b> and a very long tail  ");
    // The expected name is built from what the field really held, not from the typed text, so the
    // test stands even if the field cuts or drops characters while typing.
    const std::string stored = PlayerProfile::SanitiseName(held);
    EXPECT_LE(stored.size(), PlayerProfile::kMaxNameLength);
    EXPECT_EQ(stored.find('<'), std::string::npos);
    EXPECT_EQ(Profile().playerName, stored);
    EXPECT_EQ(Get<InputField>(std::string(kScreen) + "/Stats/Name")->text, stored);

    ASSERT_TRUE(Ui::Click(std::string(kScreen) + "/Tabs/Tab2"));
    Frames(1);
    ASSERT_TRUE(Ui::Click(std::string(kScreen) + "/Avatars/Avatar2"));
    Frames(1);
    EXPECT_EQ(Profile().playerAvatar, 2);
    EXPECT_FALSE(Profile().profileVisit) << "the walkthrough ends with the avatar";
    ASSERT_TRUE(Ui::Click(std::string(kScreen) + "/Back"));
    Run(0.5);
    EXPECT_FALSE(Shown(kScreen));
    // The menu's own card must pick up the new name and avatar on the way back, without the scene
    // being loaded again.
    EXPECT_EQ(Get<Text>("/Menu/MenuCanvas/ProfileCard/Name")->text, stored);
    EXPECT_TRUE(Shown("/Menu/MenuCanvas/ProfileCard/Avatar2"));

    Restart("MainmenuStreet");
    Run(1);
    EXPECT_EQ(Profile().playerName, stored);
    EXPECT_EQ(Profile().playerAvatar, 2);
    EXPECT_EQ(Get<Text>("/Menu/MenuCanvas/ProfileCard/Name")->text, stored);

    OpenProfile();
    // An empty rename does not keep the earlier name but replaces it with the default. The saved
    // copy is read back as well, which shows that the rename is stored at once.
    Rename("");
    EXPECT_EQ(Profile().playerName, "Player");
    EXPECT_EQ(SaveLoadManager::LoadProfileData()->playerName, "Player");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
}  // namespace
