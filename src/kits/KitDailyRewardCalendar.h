#pragma once
// A daily-reward calendar: days 1..dayCount in a grid of `columns` (see Kits.h for where it builds
// its UI), each locked, available or claimed. The kit only shows states and reports presses: a press
// on an available day raises onDayClicked(day); what a claim grants, and when the states change, is
// the caller's business. Progress() offers the usual streak rules for callers that want them.
//
// Each day's cell "Day<n>" carries an Image tinted by its state and a Button (pressable only while
// the day is available), with children "Highlight" (shown while available), "Title" ("Day <n>"),
// "Reward" (rewardTexts[n - 1]) and "Status" ("", "CLAIM" or "CLAIMED").
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Canvas;

enum class CalendarDayState { Locked, Available, Claimed };
template <>
struct EnumNames<CalendarDayState> {
    static constexpr std::array names{"Locked", "Available", "Claimed"};
};

struct CalendarProgress {
    int dueDay = 1;                        // the next day to claim
    bool claimable = false;                // whether it may be claimed today
    std::vector<CalendarDayState> states;  // day 1 first
};

class DailyRewardCalendar : public Component {
public:
    int dayCount = 7;
    int columns = 7;
    glm::vec2 cellSize{120, 150};
    glm::vec2 spacing{12, 12};
    std::string dayLabel = "Day";
    std::vector<std::string> rewardTexts;
    glm::vec4 lockedColor{0.32f, 0.32f, 0.36f, 1};
    glm::vec4 availableColor{1, 0.78f, 0.2f, 1};
    glm::vec4 claimedColor{0.3f, 0.72f, 0.36f, 1};
    int sortingOrder = 30;
    Ref<Canvas> canvas;  // draw under this canvas; none: see Kits.h
    EventList<int> onDayClicked;

    // Days out of 1..dayCount are ignored (and read as locked).
    void SetDayState(int day, CalendarDayState state);
    CalendarDayState GetDayState(int day) const;
    // Day 1 first; days past the list's end become locked.
    void SetStates(const std::vector<CalendarDayState>& states);
    // Shows Progress(dayCount, ...) and returns it.
    CalendarProgress ShowProgress(std::int64_t lastClaimDay, int streak, std::int64_t today,
                                  bool resetOnMissedDay = true);
    // What a press on a day's cell does.
    void ClickDay(int day);
    // Rebuilds the cells from the fields (after dayCount, columns or the labels change in code).
    void Rebuild();
    SceneObject* DayObject(int day) const;

    // Streak rules on day numbers: `lastClaimDay` the day of the last claim (negative: never),
    // `streak` the days claimed in the current run. Claimed the same day (or the clock went back):
    // nothing to claim until tomorrow. The next day: the day after the streak, or day 1 again once
    // the run is complete. A missed day starts again at day 1 unless resetOnMissedDay is false.
    static CalendarProgress Progress(int dayCount, std::int64_t lastClaimDay, int streak, std::int64_t today,
                                     bool resetOnMissedDay = true);
    // Days since 1970-01-01 of the local calendar date at `unixSeconds`; Today() for the wall clock's now.
    static std::int64_t DayNumber(std::int64_t unixSeconds);
    static std::int64_t Today();

    static void Describe(TypeBuilder<DailyRewardCalendar>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureBuilt();
    void BuildDay(int day);
    void BuildHighlight(Transform& cell);
    void DropCells();
    void ApplyLayout();
    void ShowDay(int day);
    Ref<SceneObject> made_;
    Ref<SceneObject> root_;
    std::vector<Ref<SceneObject>> cells_;
    std::vector<CalendarDayState> states_;  // day 1 first; kept when the cells are rebuilt
};
