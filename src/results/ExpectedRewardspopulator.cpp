/*
 * Reads the stored level number in Awake and, in Start, writes that level's listed platinum and
 * gold to two labels. Missing data leaves the labels as they were.
 */
#include "results/ExpectedRewardspopulator.h"

#include "platform/core/Prefs.h"
#include "platform/ui/Ui.h"

NF_REGISTER(ExpectedRewardspopulator)

void ExpectedRewardspopulator::Describe(TypeBuilder<ExpectedRewardspopulator>& t) {
    using E = ExpectedRewardspopulator;
    t.Field("Objectivedata", &E::Objectivedata)
        .Field("Platinum", &E::Platinum)
        .Field("Gold", &E::Gold)
        .Field("CurrentLevel", &E::CurrentLevel);
}

// Replaces any value set on the field; with nothing stored, the first level is used.
void ExpectedRewardspopulator::Awake() { CurrentLevel = Prefs::GetInt("CurrentLevel", 0); }

void ExpectedRewardspopulator::Start() {
    if (!Objectivedata || Objectivedata->Chapter.empty()) return;
    // The number indexes the first chapter's list from zero, so 0 is its first entry; other
    // chapters are not consulted.
    const auto& levels = Objectivedata->Chapter[0].Levels;
    // A stored level outside the asset shows nothing rather than reading past it.
    if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(levels.size())) return;
    const ObjectiveText& entry = levels[static_cast<std::size_t>(CurrentLevel)];
    if (Text* t = Platinum.get()) t->text = std::to_string(entry.Platinum);
    if (Text* t = Gold.get()) t->text = std::to_string(entry.Gold);
}
