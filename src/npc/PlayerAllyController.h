#pragma once
// On the player: turns the HUD's ally command buttons into orders for the allies, aiming the defend
// command with a ray from the screen centre.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;
class Camera;

class PlayerAllyController : public Component {
public:
    std::vector<Ref<SceneObject>> allyList;
    // Voice lines by command number.
    std::vector<AssetRef<AudioClip>> controlDialogues;

    void SetAlly(SceneObject* ally);
    // Command 0 follow, 1 defend where the screen centre points, 2 attack; sent to ally number index.
    void OnCommadAlly(int commandIndex, int index, Camera* mainCamera, SceneObject* defendIndicator);

    static void Describe(TypeBuilder<PlayerAllyController>& t);

private:
    void Send(int index, int commandIndex, const glm::vec3& point);
    Ref<AudioSource> sound_;
};
