#pragma once
// The soldier on the main menu: dragged sideways he spins and slows down by himself; tapped he shoots,
// then jumps on the next tap. The floor under him scrolls.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;
class DragSurface;
class MeshRenderer;
class ParticleSystem;
struct PointerEventData;

class PlayerRot : public Component {
public:
    float rotationSpeed = 0.4f;
    float rotationDamping = 6;
    float velocity = 0;
    bool dragging = false;
    bool dragged = false;  // the press became a drag, so its release is no tap
    Ref<Animator> animator;
    int CurrentAnim = 0;
    Ref<ParticleSystem> Muzzle;
    Ref<MeshRenderer> Tiles;
    // The surface that takes the drags and taps.
    Ref<DragSurface> eventTrigger;

    void ChangeAnim(int num);
    void StopAnim();
    void Drag(float pointerDeltaX);
    void Release();

    static void Describe(TypeBuilder<PlayerRot>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void Turn();
};
