/*
 * Fills the objectives panel each time it is enabled: it looks up the current level's entry in the
 * objectives asset, turns each row's completion flag into a tick or a cross, and counts the met
 * rows into the stars. The home and restart buttons follow through a delayed call.
 */
#include "results/ObjectivesCheckBox.h"

#include <algorithm>

#include "mission/GameplayManager.h"
#include "mission/Level.h"

NF_REGISTER(ObjectivesCheckBox)

void ObjectivesCheckBox::Describe(TypeBuilder<ObjectivesCheckBox>& t) {
    using O = ObjectivesCheckBox;
    t.Field("Objectivedata", &O::Objectivedata)
        .Field("Done", &O::Done)
        .Field("notDone", &O::notDone)
        .Field("stars", &O::stars)
        .Field("starsToActive", &O::starsToActive)
        .Field("homeButton", &O::homeButton)
        .Field("restartButton", &O::restartButton)
        .Op("ActiveButtons", &O::ActiveButtons)
        .Op("DisableAll", &O::DisableAll);
}

namespace {
// Null without a manager or a current level; OnEnable then shows every row as not met and lights
// no star.
ObjectiveText* CurrentEntry(MissionObjectives& asset) {
    GameplayManager* gm = GameplayManager::Instance;
    Level* level = gm ? gm->GetCurrentLevel() : nullptr;
    return level ? asset.Find(level->missionInfo.chapterNo, level->missionInfo.missionNo) : nullptr;
}

void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void ObjectivesCheckBox::OnEnable() {
    starsToActive = 0;
    ObjectiveText* entry = Objectivedata ? CurrentEntry(*Objectivedata) : nullptr;
    // The two lists may differ in length, so the loop runs to the longer one and checks each index
    // against both.
    const std::size_t rows = std::max(Done.size(), notDone.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const bool met = entry && i < entry->objectiveTypes.size() && entry->objectiveTypes[i].isCompleted;
        if (i < Done.size()) Show(Done[i], met);
        if (i < notDone.size()) Show(notDone[i], !met);
        if (met) ++starsToActive;
    }
    // Stars fill from the front, whichever rows were met: with only rows 0 and 2 met, stars 0 and
    // 1 light.
    for (std::size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) < starsToActive);
    Invoke("ActiveButtons", 3);
}

void ObjectivesCheckBox::ActiveButtons() {
    if (!homeButton || !restartButton) return;
    homeButton->SetActive(true);
    restartButton->SetActive(true);
}

void ObjectivesCheckBox::DisableAll() {
    for (auto& o : Done) Show(o, false);
    for (auto& o : notDone) Show(o, false);
}

SceneObject* ObjectivesCheckBox::GetObjectiveNotDoneCheckBox(int index) const {
    if (index < 0 || index >= static_cast<int>(notDone.size())) return nullptr;
    return notDone[static_cast<std::size_t>(index)].get();
}
