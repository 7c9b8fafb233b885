/*
 * Passes the animator state's exit on to GameplayManager, and does nothing when no manager exists.
 */
#include "mission/MissionPanelLaunchState.h"

#include "mission/GameplayManager.h"

NF_REGISTER_BEHAVIOUR(MissionPanelLaunchState)

void MissionPanelLaunchState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    if (GameplayManager::Instance) GameplayManager::Instance->OnLevelStart();
}
