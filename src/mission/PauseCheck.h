#pragma once
// On the pause panel: hides the way home before the first win, and for a level without objectives
// shows one crossed line with the level's own text instead of the objectives list.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class ObjectivesCheckBox;
class ObjectivesPopulator;

class PauseCheck : public Component {
public:
    static constexpr float kLineDelay = 0.05f;  // real time: the game is slowed while paused

    Ref<SceneObject> homeBtn;
    Ref<SceneObject> restartBtn;  // authored, not read
    bool isNoObjective = false;
    std::string noObjectiveText;
    Ref<SceneObject> topBar;

    static void Describe(TypeBuilder<PauseCheck>& t);

protected:
    void OnEnable() override;

private:
    Routine ShowNoObjectiveLine(ObjectivesPopulator* lines);
    RoutineSlot line_;
};
