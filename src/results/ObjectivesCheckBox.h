#pragma once
// The mission's objectives panel after a win: a tick or a cross per secondary objective, one star per
// objective met, and the home and restart buttons a little later.
#include <vector>

#include "data/MissionObjectives.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class ObjectivesCheckBox : public Component {
public:
    AssetRef<MissionObjectives> Objectivedata;
    std::vector<Ref<SceneObject>> Done;
    std::vector<Ref<SceneObject>> notDone;
    std::vector<Ref<SceneObject>> stars;
    int starsToActive = 0;
    Ref<SceneObject> homeButton;
    Ref<SceneObject> restartButton;

    void OnEnable() override;
    void ActiveButtons();
    void DisableAll();
    SceneObject* GetObjectiveNotDoneCheckBox(int index) const;

    static void Describe(TypeBuilder<ObjectivesCheckBox>& t);
};
