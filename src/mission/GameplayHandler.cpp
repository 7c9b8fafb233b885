/*
 * Passes menu buttons and the Escape key on to GameplayManager and runs the two-step
 * level-complete display. MainMenu and Resume reset the time scale themselves, so time runs again
 * even when there is no manager. levelCompleted shows the screen, and openLevelcocpmPanel swaps it
 * for the panel four seconds later.
 */
#include "mission/GameplayHandler.h"

#include "mission/GameplayManager.h"
#include "menus/Loading.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/core/Time.h"

NF_REGISTER(GameplayHandler)

void GameplayHandler::Describe(TypeBuilder<GameplayHandler>& t) {
    using H = GameplayHandler;
    t.Field("LevelCompScreen", &H::LevelCompScreen)
        .Field("LevelCompPanel", &H::LevelCompPanel)
        .Op("MainMenu", &H::MainMenu)
        .Op("Restart", &H::Restart)
        .Op("Resume", &H::Resume)
        .Op("MissionCompleted", &H::MissionCompleted)
        .Op("levelCompleted", &H::levelCompleted)
        .Op("openLevelcocpmPanel", &H::openLevelcocpmPanel);
}

void GameplayHandler::MainMenu() {
    Time::SetTimeScale(1);
    if (GameplayManager::Instance) GameplayManager::Instance->Menu();
}

void GameplayHandler::Restart() {
    if (GameplayManager::Instance) GameplayManager::Instance->Restart();
}

void GameplayHandler::Resume() {
    Time::SetTimeScale(1);
    if (GameplayManager::Instance) GameplayManager::Instance->Resume();
}

void GameplayHandler::Update() {
    GameplayManager* gm = GameplayManager::Instance;
    if (!gm || !Input::GetKeyDown(KeyCode::Escape)) return;
    // The paused state is tested first, so a second Escape resumes. Pausing needs a launched
    // mission that is neither won nor lost, so Escape does nothing during the briefing or after
    // the end.
    if (gm->paused)
        Resume();
    else if (gm->isPlayerLaunched && !gm->levelCompleted && !gm->levelFailed)
        gm->Pause();
}

void GameplayHandler::MissionCompleted() { Loading::Open(Loading::kResultScene); }

void GameplayHandler::levelCompleted() {
    if (LevelCompScreen) LevelCompScreen->SetActive(true);
    Invoke("openLevelcocpmPanel", 4);
}

void GameplayHandler::openLevelcocpmPanel() {
    if (LevelCompScreen) LevelCompScreen->SetActive(false);
    if (LevelCompPanel) LevelCompPanel->SetActive(true);
}
