#pragma once
// The seven-day gold calendar. The calendar kit shows the days and reports a press; which day is due,
// and whether today may claim it, follow from the last claim's date kept in the progress record and
// the wall clock, so a clock set back gives nothing until the day after the last claim.
#include <cstdint>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class DailyRewardCalendar;
class Text;

class DailyReward : public Component {
public:
    static inline DailyReward* instance = nullptr;
    std::vector<Ref<SceneObject>> Highlights;
    Ref<SceneObject> rewardDialogue;
    Ref<Text> RewardDiagText;
    Ref<DailyRewardCalendar> calendar;

    static constexpr int kGold[] = {150, 500, 1000, 1500, 2200, 3000, 4000};
    // Grants day currentDay's gold (days 1 to 7; day 2 also unlocks its achievement) and saves.
    void claimReward(int currentDay);
    // A press on the calendar: claims `day` only when it is the day due and today may claim it.
    void ClaimDay(int day);
    // Shows the calendar as the record and today's date say; true when a day may be claimed.
    bool Refresh();

    static void Describe(TypeBuilder<DailyReward>& t);

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
};
