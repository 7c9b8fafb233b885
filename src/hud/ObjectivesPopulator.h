#pragma once
// Writes the selected level's objective texts into labels (pause panel, level-select side bar).
#include <vector>

#include "data/MissionObjectives.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class ObjectivesPopulator : public Component {
public:
    AssetRef<MissionObjectives> Objectivedata;
    std::vector<Ref<Text>> objtexts;

    void UpdateObjectives();
    void DisableAll();
    Text* GetObjectiveText(int index) const;

    static void Describe(TypeBuilder<ObjectivesPopulator>& t);

protected:
    void Start() override { UpdateObjectives(); }
};
