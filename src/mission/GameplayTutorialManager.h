#pragma once
// The tutorial panels of the first levels, one at a time over a hidden HUD; the panel's own button
// (SkipTutorial) gives the HUD back. A manager marked `onlyOnFirstLaunch` shows nothing once the first
// mission has been won (the profile's first-launch flag, cleared and saved by that win).
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class GameplayTutorialManager : public Component {
public:
    std::vector<Ref<SceneObject>> tutorialPanel;
    Ref<SceneObject> currentPanel;
    bool onlyOnFirstLaunch = false;

    // Panels count from 1; 0 also shows the first.
    void RunTutorial(int index);
    void SkipTutorial();
    void NextSkit(int skitNum);
    void NextSkitDelayed(int skitNum);

    static void Describe(TypeBuilder<GameplayTutorialManager>& t);

private:
    bool Allowed() const;
    void HideCurrent();
    Routine Skit(int skitNum, float delay);
};
