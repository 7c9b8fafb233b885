#pragma once
// On the player of a sniper mission: at the start the player raises the rifle, and control comes
// back with the hub's "ready" events 1.5 s later.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class PlayerBehaviour;
class PlayerAttack;
class CharacterAnimation;
class CharacterSound;
class CameraBehaviour;

class SniperBehavior : public Component {
public:
    static constexpr float kSensitivity = 0.025f;
    static constexpr float kReadyDelay = 1.5f;
    Ref<PlayerBehaviour> playerBehaviour;
    Ref<PlayerAttack> playerAttack;
    Ref<CharacterAnimation> characterAnimation;
    Ref<CharacterSound> characterSound;
    Ref<CameraBehaviour> cameraBehaviour;

    void OnReady();
    void OnFireReady();
    void OnShot();
    void OnReload() {}
    void SetCamera();

    static void Describe(TypeBuilder<SniperBehavior>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
