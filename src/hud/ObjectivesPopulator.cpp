/*
 * Fills a fixed set of labels with the objective texts of the level picked in
 * LevelselectionManager::currentLevel. Start runs the fill once, and it must be called again after
 * the level changes.
 */
#include "hud/ObjectivesPopulator.h"

#include "menus/LevelselectionManager.h"
#include "platform/ui/Ui.h"

NF_REGISTER(ObjectivesPopulator)

void ObjectivesPopulator::Describe(TypeBuilder<ObjectivesPopulator>& t) {
    using O = ObjectivesPopulator;
    t.Field("Objectivedata", &O::Objectivedata)
        .Field("objtexts", &O::objtexts)
        .Op("UpdateObjectives", &O::UpdateObjectives)
        .Op("DisableAll", &O::DisableAll);
}

// Every level is read from the first chapter, by the campaign level counted from 1.
void ObjectivesPopulator::UpdateObjectives() {
    if (!Objectivedata || Objectivedata->Chapter.empty()) return;
    const auto& levels = Objectivedata->Chapter[0].Levels;
    const int level = LevelselectionManager::currentLevel - 1;
    // Level 1 reads entry 0. A current level of 0, or one past the chapter's last entry, leaves
    // the labels as they were.
    if (level < 0 || level >= static_cast<int>(levels.size())) return;
    const auto& texts = levels[static_cast<std::size_t>(level)].ObjectiveTexts;
    // Labels beyond the level's texts are blanked: with four labels and two texts, labels 2 and 3
    // lose what an earlier level wrote.
    for (std::size_t i = 0; i < objtexts.size(); ++i)
        if (Text* label = objtexts[i].get()) label->text = i < texts.size() ? texts[i] : std::string();
}

void ObjectivesPopulator::DisableAll() {
    for (auto& label : objtexts)
        if (label) label->gameObject().SetActive(false);
}

Text* ObjectivesPopulator::GetObjectiveText(int index) const {
    if (index < 0 || index >= static_cast<int>(objtexts.size())) return nullptr;
    return objtexts[static_cast<std::size_t>(index)].get();
}
