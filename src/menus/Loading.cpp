/*
 * Carries a target scene through the loading screen. Open stores the name in a preference and
 * loads that screen; OnEnable reads it back and starts LoadRoutine, which waits, loads in the
 * background and moves the slider. The preference is the link between the two, so it has to be
 * written first.
 */
#include "menus/Loading.h"

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"

NF_REGISTER(Loading)

void Loading::Describe(TypeBuilder<Loading>& t) {
    using L = Loading;
    t.Field("slider", &L::slider)
        .Field("loadScene", &L::loadScene)
        .Op("SetSceneName", &L::SetSceneName)
        .Op("LoadScene", &L::LoadScene);
}

void Loading::Open(const std::string& scene) {
    Prefs::SetString("LoadScene", scene);
    SceneManager::LoadScene("Loading");
}

void Loading::OnEnable() {
    // The first wait counts game time, so coming from a paused game with a time scale of 0 it
    // would never end.
    Time::SetTimeScale(1);
    loadScene = Prefs::GetString("LoadScene");
    LoadScene(loadScene);
}

void Loading::LoadScene(const std::string& sceneName) {
    if (sceneName.empty()) {
        Log::Error("Loading: no scene to load (the preference \"LoadScene\" is empty)");
        return;
    }
    load_.Start(this, LoadRoutine(sceneName, 1, slider));
}

// Parameters are taken by value because the coroutine goes on after the caller's arguments are
// gone.
Routine Loading::LoadRoutine(std::string scene, float firstWait, Ref<Slider> slider) {
    co_await WaitForSeconds(firstWait);
    std::shared_ptr<AsyncLoad> op = SceneManager::LoadSceneAsync(scene);
    while (!op->isDone) {
        if (Slider* s = slider.get()) s->SetValue(op->progress > 0.85f ? 1 : op->progress);
        co_await NextFrame();
    }
    // The loader has logged why; stay on this screen rather than leave the game without a scene.
    if (op->failed) Log::Error("Loading: scene '" + scene + "' could not be loaded");
}
