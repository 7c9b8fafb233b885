/*
 * Hides the briefing panel on leaving the state, whichever transition caused the exit.
 */
#include "hud/MissionPanelCloseState.h"

#include "hud/UIManager.h"

NF_REGISTER_BEHAVIOUR(MissionPanelCloseState)

void MissionPanelCloseState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    if (UIManager::Instance) UIManager::Instance->EnableMissionStartPanel(false);
}
