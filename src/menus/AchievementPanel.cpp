/*
 * Judges the achievements by a fixed rule table and fills the list from the result. StartFunction
 * is the usual way in: CheckData unlocks what the counters have earned and saves, WriteData sets
 * labels and bars, ShowButtons sets the claim state. One number ties it together, being at once
 * the table index, the index into the record's achievements and a button's achievemnetNo. The
 * static helpers that take a record need no panel, while Unlock finds the shared record itself.
 */
#include "menus/AchievementPanel.h"

#include <algorithm>

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/AchievementButton.h"
#include "menus/Loading.h"
#include "menus/OffersManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Ui.h"

NF_REGISTER(AchievementPanel)

void AchievementPanel::Describe(TypeBuilder<AchievementPanel>& t) {
    using A = AchievementPanel;
    t.Field("achievementButtons", &A::achievementButtons)
        .Field("currentAchievement", &A::currentAchievement)
        .Field("content", &A::content)
        .Field("backScene", &A::backScene)
        .Op("ScrollToAcheivement", &A::ScrollToAcheivement)
        .Op("StartFunction", &A::StartFunction)
        .Op("CheckData", &A::CheckData)
        .Op("WriteData", &A::WriteData)
        .Op("BackButton", &A::BackButton);
}

namespace {
// One equipped part with a number above 0 is enough; a weapon with all four at 0 counts as
// untouched.
bool Customised(const WeaponProperties& w) {
    return w.equipSkin > 0 || w.equipMuzzle > 0 || w.equipMagzine > 0 || w.equipAccuracy > 0;
}

// A row counts a tally up to a target, or is done or not (a one-off, `target` 0). One-offs with no
// `done` rule are unlocked by a feature, or by nothing.
struct Row {
    const char* text;
    // Must be above 0 when `count` is set, because Fill divides by it.
    int target;
    // When set, this alone decides the row and `done` is not looked at.
    int (*count)(const GameData&);
    bool (*done)(const GameData&);
};

int HeadShots(const GameData& g) { return g.totalHeadShots; }
int Gold(const GameData& g) { return g.totalGoldCoins; }
int Kills(const GameData& g) { return g.totalEnemyKills; }
int Minutes(const GameData& g) { return g.totalShootingTime; }
int Levels(const GameData& g) { return g.levelsUnlocked; }
int Explosive(const GameData& g) { return g.totalExplosiveKills; }
int Adverts(const GameData& g) { return g.totalRewardedAd; }
int Drones(const GameData& g) { return g.totalDroneDestroy; }
int Helicopters(const GameData& g) { return g.totalHelicopterDestroy; }
bool AkmCustomised(const GameData& g) { return Customised(g.riffle[0]); }
bool PistolCustomised(const GameData& g) { return Customised(g.pistol[0]); }
bool SniperOwned(const GameData& g) { return g.sniper[0].unlocked || g.sniper[1].unlocked; }

// The position of a row is its achievement number, and the saved unlocked and claimed flags go by
// it. Reordering or inserting rows would hand those flags to other achievements. A row short of
// kCount still compiles, but leaves a null text that Label cannot turn into a string.
const Row kRows[AchievementPanel::kCount] = {
    {"get 10 headshots", 10, HeadShots, nullptr},
    {"earn 10000 gold bricks", 10000, Gold, nullptr},
    {"come next day", 0, nullptr, nullptr},
    {"kill 100 enemies", 100, Kills, nullptr},
    {"complete 10 minutes shooting time", 10, Minutes, nullptr},
    {"like facebook page", 0, nullptr, nullptr},
    {"reach episode 5", 5, Levels, nullptr},
    {"get 5 explosive kills", 5, Explosive, nullptr},
    {"customize your akm", 0, nullptr, AkmCustomised},
    {"customize kiesha with any suit", 0, nullptr, nullptr},
    {"complete 20 minutes shooting time", 20, Minutes, nullptr},
    {"unlock your frist sniper", 0, nullptr, SniperOwned},
    {"watch 1 rewarded ad", 1, Adverts, nullptr},
    {"invite a friend", 0, nullptr, nullptr},
    {"get 15 headshots", 15, HeadShots, nullptr},
    {"earn 20000 gold bricks", 20000, Gold, nullptr},
    {"destroy 5 drones", 5, Drones, nullptr},
    {"watch 2 rewarded ad", 2, Adverts, nullptr},
    {"customize desert eagle pistol", 0, nullptr, PistolCustomised},
    {"destroy 10 drones", 10, Drones, nullptr},
    {"get 10 explosive kills", 10, Explosive, nullptr},
    {"complete 30 minutes shooting time", 30, Minutes, nullptr},
    {"get 20 headshots", 20, HeadShots, nullptr},
    {"earn 30000 gold bricks", 30000, Gold, nullptr},
    {"destroy 2 helicopters", 2, Helicopters, nullptr},
    {"kill juggernaut", 0, nullptr, nullptr},
    {"destroy 4 helicopters", 4, Helicopters, nullptr},
    {"get 15 explosive kills", 15, Explosive, nullptr},
    {"watch 3 rewarded ads", 3, Adverts, nullptr},
    {"reach episode 10", 10, Levels, nullptr},
    {"get 30 headshots", 30, HeadShots, nullptr},
    {"buy 2 grenades from shop", 0, nullptr, nullptr},
    {"buy 5 moltoves from shop", 0, nullptr, nullptr},
};

bool InRange(int i) { return i >= 0 && i < AchievementPanel::kCount; }
// Null until the singleton exists, so callers check it before touching the record.
GameData* Game() { return SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr; }
}  // namespace

bool AchievementPanel::CountersMeet(const GameData& g, int i) {
    if (!InRange(i)) return false;
    const Row& r = kRows[i];
    // Reaching the target is enough: for the first row 9 headshots fail and 10 pass.
    if (r.count) return r.count(g) >= r.target;
    return r.done && r.done(g);
}

std::string AchievementPanel::Label(const GameData& g, int i) {
    if (!InRange(i)) return {};
    const Row& r = kRows[i];
    if (r.count) {
        // The tally is capped for display, so 14 headshots on the first row read "get 10 headshots
        // (10/10)".
        int n = std::min(r.count(g), r.target);
        return std::string(r.text) + " (" + std::to_string(n) + "/" + std::to_string(r.target) + ")";
    }
    // One-offs go by the saved flag and not by their `done` rule, so they read (1/1) only once
    // unlocked.
    return std::string(r.text) + (g.achievements[static_cast<std::size_t>(i)].unlocked ? " (1/1)" : " (0/1)");
}

float AchievementPanel::Fill(const GameData& g, int i) {
    if (!InRange(i)) return 0;
    const Row& r = kRows[i];
    // Not capped: 15 headshots against a target of 10 give 1.5, which WriteData clamps for the
    // bar. The casts keep 3 of 10 at 0.3 where integer division would give 0.
    if (r.count) return static_cast<float>(r.count(g)) / static_cast<float>(r.target);
    return g.achievements[static_cast<std::size_t>(i)].unlocked ? 1.f : 0.f;
}

void AchievementPanel::Unlock(int i) {
    GameData* g = Game();
    // A row already unlocked returns before the save, so features may call this repeatedly at no
    // cost in writes.
    if (!g || !InRange(i) || g->achievements[static_cast<std::size_t>(i)].unlocked) return;
    g->achievements[static_cast<std::size_t>(i)].unlocked = true;
    SaveLoadManager::SaveGameData(*g);
}

bool AchievementPanel::UnlockEarned(GameData& g) {
    bool any = false;
    for (int i = 0; i < kCount; ++i) {
        AchievementData& a = g.achievements[static_cast<std::size_t>(i)];
        // Rows already unlocked are passed over, so the result reports new unlocks only, and
        // nothing is locked again if a rule stops being met.
        if (a.unlocked || !CountersMeet(g, i)) continue;
        a.unlocked = true;
        any = true;
    }
    return any;
}

// The lowest number wins when several rewards are waiting.
int AchievementPanel::FirstUnclaimed(const GameData& g) {
    for (int i = 0; i < kCount; ++i)
        if (g.achievements[static_cast<std::size_t>(i)].unlocked && !g.achievements[static_cast<std::size_t>(i)].claimed)
            return i;
    return -1;
}

std::string AchievementPanel::NameOf(int i) const {
    // Matches on the number each button carries, not on its place in the list, so the buttons may
    // be listed in a different order.
    for (const auto& ref : achievementButtons)
        if (const AchievementButton* b = ref.get(); b && b->achievemnetNo == i)
            return b->achievementName ? b->achievementName->text : std::string();
    return {};
}

void AchievementPanel::CheckData() {
    GameData* g = Game();
    if (!g) return;
    UnlockEarned(*g);
    SaveLoadManager::SaveGameData(*g);
}

void AchievementPanel::WriteData() {
    const GameData* g = Game();
    if (!g) return;
    for (auto& ref : achievementButtons) {
        AchievementButton* b = ref.get();
        if (!b) continue;
        if (Text* t = b->description.get()) t->SetText(Label(*g, b->achievemnetNo));
        if (Image* bar = b->fillBar.get()) bar->fillAmount = std::clamp(Fill(*g, b->achievemnetNo), 0.f, 1.f);
    }
}

void AchievementPanel::ShowButtons() {
    for (auto& ref : achievementButtons)
        if (AchievementButton* b = ref.get()) b->ShowState();
}

void AchievementPanel::StartFunction() {
    // Has to come first: the labels of one-offs and the claim buttons read the unlocked flags it
    // sets.
    CheckData();
    WriteData();
    ShowButtons();
}

void AchievementPanel::ScrollToAcheivement() {
    StartFunction();
    RectTransform* list = content.get();
    if (!list) return;
    // Allows 200 units a row, from 0 to 6000: achievement 5 scrolls to 1000, 30 and above stop at
    // 6000, and a negative number stays at the top.
    const float y = std::min(static_cast<float>(std::max(currentAchievement, 0)) * 200.f, 6000.f);
    Tween::Float(list, list->anchoredPosition.y, y, 1.f, [list](float v) { list->anchoredPosition.y = v; })
        .SetUpdate(true);
}

void AchievementPanel::OpenOver(int achievement) {
    currentAchievement = achievement;
    OffersManager* offers = OffersManager::instance;
    // Without an offers layer nothing opens, though the chosen achievement is already remembered.
    if (!offers) return;
    offers->ShowAchievementPanel();
    // Set after the panel is shown, because OnDisable clears it and a disable on the way would
    // undo it.
    closeOnBack_ = true;
}

// The mark lasts for one opening, so a later ordinary opening gets the back button that changes
// scene again.
void AchievementPanel::OnDisable() { closeOnBack_ = false; }

// The back button leaves for its scene; a scene the build does not have would leave the player on a
// dead loading screen, so the panel only closes then, and says why. Opened over a screen that stays,
// it only closes, back onto that screen.
void AchievementPanel::BackButton() {
    if (closeOnBack_) {
        if (OffersManager* offers = OffersManager::instance) offers->HideData();
        return;
    }
    if (SceneLoader::BuildIndexOf(backScene) < 0) {
        Log::Error("AchievementPanel: scene '" + backScene + "' is not in the build list; closing the panel");
        if (OffersManager* offers = OffersManager::instance) offers->HideData();
        return;
    }
    if (OffersManager* offers = OffersManager::instance) offers->HideData();
    Loading::Open(backScene);
}
