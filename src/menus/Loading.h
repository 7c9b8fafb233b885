#pragma once
// The loading screen between scenes: reads the target from the preference "LoadScene" and loads it in
// the background while a slider shows the progress. Also the one scene-loading routine other screens
// (splash, menu, shop, result screen) run with their own first wait.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class Slider;

class Loading : public Component {
public:
    // Scenes the road between missions leads to.
    static constexpr const char* kMainMenuScene = "MainmenuStreet";
    static constexpr const char* kResultScene = "MissionCompleteScene";
    static constexpr const char* kShopScene = "Weapon";
    static constexpr const char* kTrainingScene = "Range";

    Ref<Slider> slider;
    std::string loadScene;

    void SetSceneName(const std::string& name) { loadScene = name; }
    void LoadScene(const std::string& sceneName);
    void OnEnable() override;

    // Writes `scene` under "LoadScene" and loads the loading screen, which then loads `scene`.
    static void Open(const std::string& scene);
    // Waits `firstWait` in game time, then loads `scene` in the background; once per frame until done the
    // slider shows the progress, or 1 once it passes 0.85.
    static Routine LoadRoutine(std::string scene, float firstWait, Ref<Slider> slider);

    static void Describe(TypeBuilder<Loading>& t);

private:
    RoutineSlot load_;
};
