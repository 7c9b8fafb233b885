/*
 * Turns a menu figure by pointer drags, lets the spin die down, and plays one of two animations on
 * a tap. Start connects the drag surface's events: drags set the velocity and turn at once, and a
 * release goes to ChangeAnim only if no drag began since the press. Update takes over the turning
 * when no drag is on.
 */
#include "menus/PlayerRot.h"

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

NF_REGISTER(PlayerRot)

void PlayerRot::Describe(TypeBuilder<PlayerRot>& t) {
    using P = PlayerRot;
    t.Field("rotationSpeed", &P::rotationSpeed)
        .Field("rotationDamping", &P::rotationDamping)
        .State("velocity", &P::velocity)
        .State("dragging", &P::dragging)
        .State("dragged", &P::dragged)
        .Field("animator", &P::animator)
        .State("CurrentAnim", &P::CurrentAnim)
        .Field("Muzzle", &P::Muzzle)
        .Field("Tiles", &P::Tiles)
        .Field("eventTrigger", &P::eventTrigger)
        .Op("ChangeAnim", &P::ChangeAnim)
        .Op("StopAnim", &P::StopAnim)
        .Op("Drag", &P::Drag)
        .Op("Release", &P::Release);
}

void PlayerRot::Start() {
    // An animator set in the scene wins; the search among children is only the fallback.
    if (!animator) animator = GetComponentInChildren<Animator>();
    DragSurface* surface = eventTrigger.get();
    if (!surface) return;
    surface->onPointerDown.Subscribe(this, [this](const PointerEventData&) { dragged = false; });
    surface->onBeginDrag.Subscribe(this, [this](const PointerEventData&) { dragging = dragged = true; });
    surface->onDrag.Subscribe(this, [this](const PointerEventData& e) { Drag(e.delta.x); });
    surface->onEndDrag.Subscribe(this, [this](const PointerEventData&) { dragging = false; });
    surface->onPointerUp.Subscribe(this, [this](const PointerEventData&) { Release(); });
}

void PlayerRot::Turn() { transform().Rotate({0, -velocity, 0}); }

void PlayerRot::Drag(float pointerDeltaX) {
    velocity = pointerDeltaX * rotationSpeed;
    Turn();
}

// A release that ends no drag is a tap.
void PlayerRot::Release() {
    // dragged outlives the end of the drag, so the test holds whichever of the end-drag and
    // pointer-up events comes first.
    if (!dragged && !dragging) ChangeAnim(CurrentAnim);
    dragged = false;
}

void PlayerRot::Update() {
    if (!dragging) {
        const float slow = rotationDamping * Time::deltaTime();
        // The spin loses a fixed amount per second. With damping 6 and a 0.02 s frame, slow is
        // 0.12, so 1 becomes 0.88. At 0.12 or less it goes to 0, since subtracting more would
        // reverse the spin.
        velocity = std::abs(velocity) <= slow ? 0 : velocity - std::copysign(slow, velocity);
        Turn();
    }
    if (MeshRenderer* floor = Tiles.get())
        floor->material.SetFloat("_OffsetY", floor->material.GetFloat("_OffsetY") + Time::deltaTime());
}

void PlayerRot::ChangeAnim(int num) {
    Animator* a = animator.get();
    if (num == 0) {
        if (a) a->SetBool("Shoot", true);
        if (ParticleSystem* m = Muzzle.get()) m->Play();
        CurrentAnim = 1;
    } else {
        if (a) a->SetBool("Jump", true);
        CurrentAnim = 0;
    }
    // Without this, the stop still pending from a tap less than a second ago would cut the new
    // animation short.
    CancelInvoke("StopAnim");
    Invoke("StopAnim", 1);
}

void PlayerRot::StopAnim() {
    if (Animator* a = animator.get()) {
        a->SetBool("Shoot", false);
        a->SetBool("Jump", false);
    }
    if (ParticleSystem* m = Muzzle.get()) m->Stop();
}
