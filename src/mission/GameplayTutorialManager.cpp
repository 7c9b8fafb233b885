/*
 * Shows one numbered tutorial panel at a time in place of the HUD, and starts timeline skits by
 * number. Running a tutorial remembers its panel, so that the next tutorial, a skip or a skit can
 * hide it. Of these, only the skip brings the HUD back.
 */
#include "mission/GameplayTutorialManager.h"

#include <algorithm>

#include "data/SingltonClass.h"
#include "hud/UIManager.h"
#include "mission/GameplayManager.h"
#include "mission/TimelineManager.h"
#include "platform/core/Log.h"

NF_REGISTER(GameplayTutorialManager)

void GameplayTutorialManager::Describe(TypeBuilder<GameplayTutorialManager>& t) {
    using G = GameplayTutorialManager;
    t.Field("tutorialPanel", &G::tutorialPanel)
        .Field("onlyOnFirstLaunch", &G::onlyOnFirstLaunch)
        .State("currentPanel", &G::currentPanel)
        .Op("RunTutorial", &G::RunTutorial)
        .Op("SkipTutorial", &G::SkipTutorial)
        .Op("NextSkit", &G::NextSkit)
        .Op("NextSkitDelayed", &G::NextSkitDelayed);
}

bool GameplayTutorialManager::Allowed() const {
    const SingltonClass* holder = SingltonClass::Instance;
    // Without a data holder the first launch can't be checked, so the tutorial is allowed.
    return !onlyOnFirstLaunch || !holder || holder->profileData.isFirstLaunch;
}

void GameplayTutorialManager::HideCurrent() {
    if (SceneObject* panel = currentPanel.get()) panel->SetActive(false);
}

void GameplayTutorialManager::RunTutorial(int index) {
    if (!Allowed()) return;
    // Panels are numbered from 1: index 3 picks slot 2, while 0 and negative values pick the first
    // panel.
    const int i = std::max(index, 1) - 1;
    // A panel that is not there must not take the HUD away with nothing to give it back.
    if (i >= static_cast<int>(tutorialPanel.size()) || !tutorialPanel[static_cast<std::size_t>(i)]) {
        Log::Error("GameplayTutorialManager: no tutorial panel " + std::to_string(index));
        return;
    }
    HideCurrent();
    currentPanel = tutorialPanel[static_cast<std::size_t>(i)];
    currentPanel->SetActive(true);
    if (GameplayManager* gm = GameplayManager::Instance) gm->DisableUI();
}

void GameplayTutorialManager::SkipTutorial() {
    HideCurrent();
    if (GameplayManager* gm = GameplayManager::Instance) gm->EnableUI();
    if (UIManager* hud = UIManager::Instance) {
        hud->EnableCrosshair(true);
        hud->EnableLastActiveTouchControls();
    }
}

void GameplayTutorialManager::NextSkit(int skitNum) { StartRoutine(Skit(skitNum, 0)); }

void GameplayTutorialManager::NextSkitDelayed(int skitNum) { StartRoutine(Skit(skitNum, 2)); }

Routine GameplayTutorialManager::Skit(int skitNum, float delay) {
    // The current panel stays up during the wait and is hidden just before the skit starts.
    co_await WaitForSeconds(delay);
    HideCurrent();
    // Fetched after the wait, so a manager that has changed or gone meanwhile isn't used.
    GameplayManager* gm = GameplayManager::Instance;
    if (TimelineManager* timelines = gm ? gm->GetComponent<TimelineManager>() : nullptr) timelines->ActivateSkit(skitNum);
}
