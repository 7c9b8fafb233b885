/*
 * Keeps a list of allies and turns a command number into an order for the one at a given list
 * position. Commands 0 and 2 go out at once with a zero point, while any other number needs a
 * camera and an accepted ray hit. The voice line is chosen separately, so it can play even when no
 * order was sent.
 */
#include "npc/PlayerAllyController.h"

#include "npc/ICommand.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

NF_REGISTER(PlayerAllyController)

void PlayerAllyController::Describe(TypeBuilder<PlayerAllyController>& t) {
    t.State("allyList", &PlayerAllyController::allyList)
        .Field("controlDialogues", &PlayerAllyController::controlDialogues)
        .Op("SetAlly", &PlayerAllyController::SetAlly);
}

void PlayerAllyController::SetAlly(SceneObject* ally) {
    if (ally) allyList.emplace_back(ally);
}

void PlayerAllyController::Send(int index, int commandIndex, const glm::vec3& point) {
    // Checked while still signed, since a negative index would become a huge one in the cast
    // below.
    if (index < 0 || index >= static_cast<int>(allyList.size())) return;
    SceneObject* ally = allyList[static_cast<std::size_t>(index)].get();
    if (auto* command = ally ? ally->GetComponent<ICommand>() : nullptr) command->OnCommandAlly(commandIndex, point);
}

void PlayerAllyController::OnCommadAlly(int commandIndex, int index, Camera* mainCamera, SceneObject* defendIndicator) {
    // Hidden first, so a follow or attack order, or an aim that finds no valid spot, also clears
    // the earlier marker.
    if (defendIndicator) defendIndicator->SetActive(false);
    if (commandIndex == 0 || commandIndex == 2) {
        Send(index, commandIndex, glm::vec3(0));
    } else if (mainCamera) {
        // Only a spot on the ground or behind cover can be defended.
        Ray ray = mainCamera->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
        RaycastHit hit;
        if (Physics::Raycast(ray.origin, ray.direction, hit, 50) && hit.gameObject() &&
            (hit.gameObject()->CompareTag("Ground") || hit.gameObject()->CompareTag("Cover"))) {
            Send(index, commandIndex, hit.point);
            if (defendIndicator) {
                defendIndicator->transform().SetPosition(hit.point);
                defendIndicator->SetActive(true);
            }
        }
    }
    if (!sound_) sound_ = GetComponent<AudioSource>();
    if (commandIndex >= 0 && commandIndex < static_cast<int>(controlDialogues.size()) && sound_)
        sound_->PlayOneShot(controlDialogues[static_cast<std::size_t>(commandIndex)], 1);
}
