#pragma once
// Receivers for the pause-menu and level-complete buttons.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class GameplayHandler : public Component {
public:
    Ref<SceneObject> LevelCompScreen;
    Ref<SceneObject> LevelCompPanel;

    void MainMenu();
    void Restart();
    void Resume();
    void MissionCompleted();
    void levelCompleted();
    void openLevelcocpmPanel();
    // Escape pauses a running mission and resumes a paused one.
    void Update() override;

    static void Describe(TypeBuilder<GameplayHandler>& t);
};
