/*
 * Works out which day of a reward streak is due and shows the days as a grid of clickable cells.
 * Progress turns the last claim, the streak and today's day number into one state per day;
 * SetStates stores these in states_ and ShowDay paints them. A press goes through ClickDay, which
 * raises onDayClicked for an available day and changes no state itself. Saving the claim and
 * showing the new progress are left to the caller. Days count from 1, while states_ and cells_ are
 * indexed from 0.
 */
#include "kits/KitDailyRewardCalendar.h"

#include <algorithm>
#include <ctime>

#include "kits/Kits.h"
#include "platform/core/WallClock.h"

NF_REGISTER(DailyRewardCalendar)

namespace {
// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and doe 135080, so 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

Text* AddLabel(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size, int fontSize) {
    SceneObject* o = Kits::MakeRect(parent, name, pos, size);
    Text* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}
}  // namespace

void DailyRewardCalendar::Describe(TypeBuilder<DailyRewardCalendar>& t) {
    t.Field("dayCount", &DailyRewardCalendar::dayCount)
        .Within(0, 366)
        .Field("columns", &DailyRewardCalendar::columns)
        .Field("cellSize", &DailyRewardCalendar::cellSize)
        .Field("spacing", &DailyRewardCalendar::spacing)
        .Field("dayLabel", &DailyRewardCalendar::dayLabel)
        .Field("rewardTexts", &DailyRewardCalendar::rewardTexts)
        .Field("lockedColor", &DailyRewardCalendar::lockedColor)
        .Field("availableColor", &DailyRewardCalendar::availableColor)
        .Field("claimedColor", &DailyRewardCalendar::claimedColor)
        .Field("sortingOrder", &DailyRewardCalendar::sortingOrder)
        .Field("canvas", &DailyRewardCalendar::canvas)
        .Field("onDayClicked", &DailyRewardCalendar::onDayClicked)
        .Op("ClickDay", &DailyRewardCalendar::ClickDay)
        .Op("Rebuild", &DailyRewardCalendar::Rebuild);
}

// Depends on its arguments alone. With 7 days, a last claim on day number 100 and a streak of 3:
// today 100 shows three days claimed and day 4 due but not claimable; today 101 makes day 4
// available; today 103 does the same, or starts again at day 1 if resetOnMissedDay is set.
CalendarProgress DailyRewardCalendar::Progress(int dayCount, std::int64_t lastClaimDay, int streak,
                                               std::int64_t today, bool resetOnMissedDay) {
    CalendarProgress p;
    int n = std::max(1, dayCount);
    // Keeps the streak within the calendar, so it can serve below as a count and as an index into
    // states.
    streak = std::clamp(streak, 0, n);
    p.states.assign(static_cast<std::size_t>(n), CalendarDayState::Locked);
    auto claimedUpTo = [&](int k) {
        for (int i = 0; i < k; ++i) p.states[static_cast<std::size_t>(i)] = CalendarDayState::Claimed;
    };
    bool never = lastClaimDay < 0 || streak == 0;
    bool missed = !never && today > lastClaimDay + 1 && resetOnMissedDay;
    // Tested before the full-streak case, so a calendar finished today stays fully claimed until
    // tomorrow instead of offering day 1 at once.
    if (!never && today <= lastClaimDay) {
        // Claimed today already, or the clock was set back: come back tomorrow.
        claimedUpTo(streak);
        p.dueDay = streak < n ? streak + 1 : 1;
        p.claimable = false;
    } else if (never || missed || streak >= n) {
        p.dueDay = 1;
        p.claimable = true;
        // A new round begins: the other days stay Locked, including those claimed in the last
        // round.
        p.states[0] = CalendarDayState::Available;
    } else {
        claimedUpTo(streak);
        p.dueDay = streak + 1;
        p.claimable = true;
        p.states[static_cast<std::size_t>(streak)] = CalendarDayState::Available;
    }
    return p;
}

// Numbers the local calendar date, so the day changes at local midnight and neighbouring dates
// differ by exactly 1 even when a clock change makes a day 23 or 25 hours long. If the local time
// can't be had, it falls back to whole UTC days.
std::int64_t DailyRewardCalendar::DayNumber(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return unixSeconds / 86400;
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::int64_t DailyRewardCalendar::Today() {
    return DayNumber(WallClock::UnixSeconds());
}

CalendarProgress DailyRewardCalendar::ShowProgress(std::int64_t lastClaimDay, int streak, std::int64_t today,
                                                   bool resetOnMissedDay) {
    CalendarProgress p = Progress(dayCount, lastClaimDay, streak, today, resetOnMissedDay);
    SetStates(p.states);
    return p;
}

void DailyRewardCalendar::SetDayState(int day, CalendarDayState state) {
    // Must come before the range check: states_ gets its size here, so before the first build
    // every day would be refused.
    EnsureBuilt();
    if (day < 1 || day > static_cast<int>(states_.size())) return;
    states_[static_cast<std::size_t>(day - 1)] = state;
    ShowDay(day);
}

CalendarDayState DailyRewardCalendar::GetDayState(int day) const {
    if (day < 1 || day > static_cast<int>(states_.size())) return CalendarDayState::Locked;
    return states_[static_cast<std::size_t>(day - 1)];
}

void DailyRewardCalendar::SetStates(const std::vector<CalendarDayState>& states) {
    EnsureBuilt();
    for (int day = 1; day <= static_cast<int>(states_.size()); ++day) {
        auto i = static_cast<std::size_t>(day - 1);
        // A short list leaves the remaining days Locked; entries beyond the calendar are ignored.
        states_[i] = i < states.size() ? states[i] : CalendarDayState::Locked;
        ShowDay(day);
    }
}

void DailyRewardCalendar::ClickDay(int day) {
    // The state is checked here as well as on the button, since ClickDay can also be called
    // directly.
    if (GetDayState(day) == CalendarDayState::Available) onDayClicked.Invoke(day);
}

SceneObject* DailyRewardCalendar::DayObject(int day) const {
    if (day < 1 || day > static_cast<int>(cells_.size())) return nullptr;
    return cells_[static_cast<std::size_t>(day - 1)].get();
}

void DailyRewardCalendar::Start() {
    EnsureBuilt();
}

void DailyRewardCalendar::OnEnable() {
    if (SceneObject* m = made_.get()) m->SetActive(true);
}

void DailyRewardCalendar::OnDisable() {
    if (SceneObject* m = made_.get()) m->SetActive(false);
}

void DailyRewardCalendar::OnDestroy() {
    if (SceneObject* m = made_.get()) Destroy(m);
}

void DailyRewardCalendar::Rebuild() {
    // Dropping the cells forces new ones, which pick up changed labels, reward texts and cell
    // size; states_ is kept, so the days look as they did.
    DropCells();
    EnsureBuilt();
}

void DailyRewardCalendar::DropCells() {
    // Deferred, as a press on a cell may be what asked; switched off now so the grid skips them.
    for (auto& c : cells_)
        if (SceneObject* o = c.get()) {
            o->SetActive(false);
            Destroy(o);
        }
    // An empty list never matches the day count, which is at least 1, so the next EnsureBuilt
    // builds every cell again.
    cells_.clear();
}

// Can be called repeatedly: it makes the root if there is none, rebuilds the cells only when their
// number differs from dayCount, and reapplies the layout each time.
void DailyRewardCalendar::EnsureBuilt() {
    if (!root_) {
        Kits::Built b = Kits::MakeRoot(*this, canvas.get(), "DailyRewardCalendar", sortingOrder);
        made_ = b.made;
        root_ = b.root;
        root_->AddComponent<GridLayoutGroup>();
        cells_.clear();
        // The state setters can build the calendar while the component is off; it then stays
        // hidden until OnEnable.
        if (!isActiveAndEnabled()) b.made->SetActive(false);
    }
    int n = std::max(1, dayCount);
    // Sized before the cells are built, because BuildDay ends by painting the day from states_.
    // Existing states survive and added days start Locked.
    states_.resize(static_cast<std::size_t>(n), CalendarDayState::Locked);
    if (static_cast<int>(cells_.size()) != n) {
        DropCells();
        for (int day = 1; day <= n; ++day) BuildDay(day);
    }
    ApplyLayout();
}

void DailyRewardCalendar::ApplyLayout() {
    int n = static_cast<int>(cells_.size());
    int cols = std::clamp(columns, 1, std::max(1, n));
    // Rounds up, so 10 days in 7 columns need (10 + 6) / 7 = 2 rows.
    int rows = (n + cols - 1) / cols;
    auto* rt = root_->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    // There is one gap fewer than there are cells: 7 columns take 7 widths and 6 spacings.
    rt->sizeDelta = {cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    auto* grid = root_->GetComponent<GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = spacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = cols;
}

void DailyRewardCalendar::BuildDay(int day) {
    SceneObject* cell = Kits::MakeRect(root_->transform(), "Day" + std::to_string(day), {0, 0}, cellSize);
    glm::vec2 size = cellSize;
    cell->AddComponent<Image>();
    BuildHighlight(cell->transform());
    auto* button = cell->AddComponent<Button>();
    button->transition = Selectable::Transition::None;  // the state colours say everything
    // Holds a Ref rather than a bare pointer, so a press after the component has gone does
    // nothing.
    button->onClick.AddListener([self = Ref<DailyRewardCalendar>(this), day] {
        if (DailyRewardCalendar* c = self.get()) c->ClickDay(day);
    });
    // Three text rows share the cell: at a height of 90 their centres lie at 30, 0 and -30.
    float third = size.y / 3;
    AddLabel(cell->transform(), "Title", {0, third}, {size.x, third}, 20)->text =
        dayLabel + " " + std::to_string(day);
    std::size_t i = static_cast<std::size_t>(day - 1);
    AddLabel(cell->transform(), "Reward", {0, 0}, {size.x, third}, 18)->text =
        i < rewardTexts.size() ? rewardTexts[i] : "";
    AddLabel(cell->transform(), "Status", {0, -third}, {size.x, third}, 16);
    // The cell must be in the list before ShowDay looks it up, and days must be built in ascending
    // order for day - 1 to be its index.
    cells_.push_back(cell);
    ShowDay(day);
}

void DailyRewardCalendar::BuildHighlight(Transform& cell) {
    // A frame just outside the cell, so it marks the day without washing over it.
    SceneObject* h = Kits::MakeRect(cell, "Highlight", {0, 0}, cellSize + glm::vec2(12));
    // The frame reaches 6 units past the cell on each side. For a cell 100 high, s.y is 112 and
    // the top bar is centred at 53.5, covering 51 to 56, which leaves a gap of 1 unit.
    glm::vec2 s = cellSize + glm::vec2(12);
    const float w = 5;
    struct Bar {
        const char* name;
        glm::vec2 pos, size;
    } bars[] = {{"Top", {0, (s.y - w) / 2}, {s.x, w}},
                {"Bottom", {0, -(s.y - w) / 2}, {s.x, w}},
                {"Left", {-(s.x - w) / 2, 0}, {w, s.y}},
                {"Right", {(s.x - w) / 2, 0}, {w, s.y}}};
    for (const Bar& b : bars)
        Kits::MakeRect(h->transform(), b.name, b.pos, b.size)->AddComponent<Image>()->raycastTarget = false;
}

// Repaints one cell from its stored state. The child names looked up here must match those given
// in BuildDay and BuildHighlight, or that part is left unpainted.
void DailyRewardCalendar::ShowDay(int day) {
    SceneObject* cell = DayObject(day);
    if (!cell) return;
    CalendarDayState s = GetDayState(day);
    glm::vec4 c = s == CalendarDayState::Claimed     ? claimedColor
                  : s == CalendarDayState::Available ? availableColor
                                                     : lockedColor;
    cell->GetComponent<Image>()->color = c;
    // Only an available day takes presses.
    cell->GetComponent<Button>()->SetInteractable(s == CalendarDayState::Available);
    Transform& t = cell->transform();
    if (Transform* h = t.Find("Highlight")) {
        h->gameObject().SetActive(s == CalendarDayState::Available);
        // The bars are coloured on every repaint, so a changed availableColor shows without a
        // rebuild.
        for (Transform* bar : h->children()) bar->gameObject().GetComponent<Image>()->color = availableColor;
    }
    if (Transform* st = t.Find("Status"))
        st->gameObject().GetComponent<Text>()->text = s == CalendarDayState::Claimed     ? "CLAIMED"
                                                      : s == CalendarDayState::Available ? "CLAIM"
                                                                                         : "";
}
