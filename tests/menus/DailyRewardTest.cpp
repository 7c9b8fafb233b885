// The daily reward: day 1 at once, the next day only once the wall clock has passed into it, and a
// clock set back gives nothing. What was claimed is saved.
#include <gtest/gtest.h>

#include <chrono>

#include "kits/KitDailyRewardCalendar.h"
#include "menus/DailyReward.h"
#include "menus/MenuSceneFixture.h"
#include "platform/core/WallClock.h"

namespace {
using namespace std::chrono_literals;
constexpr const char* kPanel = "/Offers/Canvas/DailyReward";

class DailyRewardTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        WallClock::SetUnixSeconds(1'780'000'000);  // one fixed moment, whatever the machine's clock says
    }
    void OpenCalendar() {
        Open("MainmenuStreet");
        Run(1);
        ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/DailyReward"));
        Frames(2);
        ASSERT_TRUE(Shown(kPanel));
    }
    // Looked up anew on each call, so it stays right after a Restart has replaced the menu scene.
    static DailyRewardCalendar* Calendar() { return DailyReward::instance->calendar.get(); }
    // Presses day n's cell as a player would; false when the cell would not take the press.
    bool Press(int day) {
        SceneObject* cell = Calendar()->DayObject(day);
        EXPECT_TRUE(cell);
        // EXPECT_TRUE does not return, so a missing cell must be caught here before it is used. A
        // cell that refuses the press is an answer for the caller, not a failure.
        if (!cell || !cell->GetComponent<Button>()->interactable) return false;
        EXPECT_TRUE(Ui::Click(cell->path()));
        Frames(2);
        return true;
    }
};

TEST_F(DailyRewardTest, DayOneAtOnceThenOnlyTheNextDayAndNothingForAClockSetBack) {
    const int gold = Game().goldCoins;
    OpenCalendar();
    EXPECT_EQ(Calendar()->GetDayState(1), CalendarDayState::Available);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Highlights/Today0"));
    ASSERT_TRUE(Press(1));
    EXPECT_EQ(Game().goldCoins, gold + 150);
    EXPECT_EQ(Calendar()->GetDayState(1), CalendarDayState::Claimed);
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Highlights/Today0"));
    EXPECT_EQ(Get<Text>(std::string(kPanel) + "/RewardDialogue")->text, "+150 GOLD");

    // The same day, even with the cell pressed from code: nothing more.
    EXPECT_FALSE(Press(2));
    // ClaimDay is called directly, past the disabled button, so the rule of one claim a day must
    // hold in the claim itself.
    DailyReward::instance->ClaimDay(2);
    DailyReward::instance->ClaimDay(1);
    EXPECT_EQ(Game().goldCoins, gold + 150);

    WallClock::Advance(-72h);
    // Brings the calendar up to date with the moved clock, so the press below is judged on that
    // clock.
    DailyReward::instance->Refresh();
    EXPECT_FALSE(Press(2)) << "a clock set back does not make a new day";
    DailyReward::instance->ClaimDay(1);
    EXPECT_EQ(Game().goldCoins, gold + 150);

    // The clock stood 72 hours back, so this leaves it 24 hours after the first claim: exactly the
    // next day.
    WallClock::Advance(72h + 24h);
    Restart("MainmenuStreet");
    Run(1);
    ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/DailyReward"));
    Frames(2);
    EXPECT_EQ(Calendar()->GetDayState(1), CalendarDayState::Claimed) << "day 1 was saved";
    ASSERT_TRUE(Press(2));
    // Day 1 paid 150 and day 2 adds 500.
    EXPECT_EQ(Game().goldCoins, gold + 650);
    EXPECT_TRUE(Game().achievements[2].unlocked);
    // A second restart shows that day 2 was saved as well: the gold, the streak of 2 and the
    // unlocked achievement.
    Restart("MainmenuStreet");
    EXPECT_EQ(Game().goldCoins, gold + 650);
    EXPECT_EQ(Game().dailyRewardStreak, 2);
    EXPECT_TRUE(Game().achievements[2].unlocked);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DailyRewardTest, EachDayPaysItsGoldAndADayOutsideTheWeekPaysNothing) {
    OpenCalendar();
    for (int day : {0, 1, 4, 7, 8}) {
        SCOPED_TRACE(day);
        const int gold = Game().goldCoins, total = Game().totalGoldCoins;
        // claimReward pays for the day it is given without asking whether that day is due, so days
        // 1, 4 and 7 all pay at one clock time. Days 0 and 8 lie outside the table and must be
        // turned away.
        DailyReward::instance->claimReward(day);
        const int paid = day >= 1 && day <= 7 ? DailyReward::kGold[day - 1] : 0;
        EXPECT_EQ(Game().goldCoins, gold + paid);
        EXPECT_EQ(Game().totalGoldCoins, total + paid);
    }
    EXPECT_FALSE(Game().achievements[2].unlocked) << "only day 2 unlocks it";
}

TEST_F(DailyRewardTest, AMissedDayStartsTheWeekAgain) {
    // The last claim lies two days back, so yesterday was missed. Had it been yesterday, a streak
    // of 3 would make day 4 the next; instead day 1 is open and day 4 locked.
    Game().dailyRewardDay = static_cast<int>(DailyRewardCalendar::Today()) - 2;
    Game().dailyRewardStreak = 3;
    OpenCalendar();
    EXPECT_EQ(Calendar()->GetDayState(1), CalendarDayState::Available);
    EXPECT_EQ(Calendar()->GetDayState(4), CalendarDayState::Locked);
}
}  // namespace
