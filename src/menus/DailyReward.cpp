/*
 * Works out the due day from the progress record and today's date, shows it on the calendar and
 * pays its gold. Refresh only displays; ClaimDay checks the press, records the date and streak,
 * and leaves payment and saving to claimReward.
 */
#include "menus/DailyReward.h"

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "kits/KitDailyRewardCalendar.h"
#include "menus/AchievementPanel.h"
#include "menus/OffersManager.h"
#include "platform/ui/Ui.h"

NF_REGISTER(DailyReward)

void DailyReward::Describe(TypeBuilder<DailyReward>& t) {
    using D = DailyReward;
    t.Field("Highlights", &D::Highlights)
        .Field("rewardDialogue", &D::rewardDialogue)
        .Field("RewardDiagText", &D::RewardDiagText)
        .Field("calendar", &D::calendar)
        .Op("claimReward", &D::claimReward)
        .Op("ClaimDay", &D::ClaimDay)
        .Op("Refresh", &D::Refresh);
}

namespace {
GameData* Game() { return SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr; }

// The one place where the due day is worked out, so the display and the claim follow the same rule
// for the seven-day cycle.
CalendarProgress Due(const GameData& g) {
    return DailyRewardCalendar::Progress(7, g.dailyRewardDay, g.dailyRewardStreak, DailyRewardCalendar::Today());
}
}  // namespace

void DailyReward::Awake() { instance = this; }

void DailyReward::OnDestroy() {
    // Cleared only if it still points here, so a newer instance that has taken over stays
    // registered.
    if (instance == this) instance = nullptr;
}

bool DailyReward::Refresh() {
    const GameData* g = Game();
    if (!g) return false;
    CalendarProgress p = Due(*g);
    if (DailyRewardCalendar* c = calendar.get()) c->SetStates(p.states);
    // Days count from 1 and the list from 0: with day 3 due, only Highlights[2] lights up. When
    // nothing is claimable, all go dark.
    for (std::size_t i = 0; i < Highlights.size(); ++i)
        if (Highlights[i]) Highlights[i]->SetActive(p.claimable && static_cast<int>(i) + 1 == p.dueDay);
    return p.claimable;
}

// The panel may have been left open past midnight or across a change of the clock: the due day is
// worked out again at the press, never taken from what the cells show.
void DailyReward::ClaimDay(int day) {
    GameData* g = Game();
    if (!g) return;
    CalendarProgress p = Due(*g);
    if (!p.claimable || day != p.dueDay) {
        Refresh();
        return;
    }
    // Date and streak are set before claimReward because that call saves the record; set later,
    // they would miss that save and the day could be claimed again after a reload.
    g->dailyRewardDay = static_cast<int>(DailyRewardCalendar::Today());
    g->dailyRewardStreak = day;
    claimReward(day);
    Refresh();
}

// Tests only that the day is in range; whether it is due is settled in ClaimDay. Day 3 pays
// kGold[2], which is 1000.
void DailyReward::claimReward(int currentDay) {
    GameData* g = Game();
    OffersManager* offers = OffersManager::instance;
    if (g && currentDay >= 1 && currentDay <= 7) {
        const int gold = kGold[currentDay - 1];
        RecordRanges::Grant(g->goldCoins, gold);
        RecordRanges::Grant(g->totalGoldCoins, gold);
        if (currentDay == 2) g->achievements[2].unlocked = true;
        SaveLoadManager::SaveGameData(*g);
        if (offers) offers->UpdateCurrency();
        if (Text* t = RewardDiagText.get()) t->SetText("+" + std::to_string(gold) + " GOLD");
        if (rewardDialogue) rewardDialogue->SetActive(true);
    }
    for (auto& h : Highlights)
        if (h) h->SetActive(false);
    if (offers) offers->ShowGoldParticles(rewardDialogue ? rewardDialogue->GetComponent<RectTransform>() : nullptr);
}
