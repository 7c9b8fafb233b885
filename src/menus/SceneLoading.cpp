/*
 * Polls a background load once a frame until it is done or has failed; taking the scene name by
 * value keeps it alive across the suspensions.
 */
#include "menus/SceneLoading.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/Ui.h"

Routine LoadSceneWithProgress(std::string scene, float firstWait, Ref<Slider> slider) {
    co_await WaitForSeconds(firstWait);
    auto load = SceneManager::LoadSceneAsync(scene);
    if (!load) co_return;
    while (!load->isDone && !load->failed) {
        if (Slider* s = slider.get()) s->SetValue(load->progress > 0.85f ? 1.0f : load->progress);
        co_await NextFrame();
    }
}
