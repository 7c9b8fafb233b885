/*
 * Sways the view while the player aims by turning the player's transform for yaw and the camera's
 * follow pivot for pitch. Each Update settles the breath first, because the holding and winded
 * flags it sets choose how far the sway may reach. Turn then applies only the difference from the
 * offset already in effect. Leaving the scope or disabling the component brings that offset back
 * to zero, and breath refills outside the scope as well.
 */
#include "weapons/SniperScope.h"

#include <algorithm>
#include <cmath>

#include "kits/TouchControls.h"
#include "platform/core/Time.h"
#include "platform/ui/UiGraphic.h"
#include "player/CameraBehaviour.h"
#include "player/PlayerBehaviour.h"
#include "weapons/ScopeOverlay.h"

NF_REGISTER(SniperScope)

void SniperScope::Describe(TypeBuilder<SniperScope>& t) {
    using S = SniperScope;
    t.Field("swayDegrees", &S::swayDegrees)
        .Field("breathSeconds", &S::breathSeconds)
        .Field("recoverSeconds", &S::recoverSeconds)
        .Field("steadyShare", &S::steadyShare)
        .Field("windedShare", &S::windedShare)
        .State("breath", &S::breath)
        .State("winded", &S::winded)
        .State("holding", &S::holding)
        .State("amplitude", &S::amplitude)
        .State("swayTime", &S::swayTime)
        .State("applied", &S::applied);
}

PlayerBehaviour* SniperScope::Wielder() const {
    Transform* root = transform().root();
    return root ? root->gameObject().GetComponent<PlayerBehaviour>() : nullptr;
}

void SniperScope::Update() {
    PlayerBehaviour* p = Wielder();
    const bool aimed = p && p->IsAiming() && p->IsAllowedPlayerControl();
    const float dt = Time::deltaTime();
    Breathe(aimed && TouchControls::GetButton(kHoldButton), dt);
    ShowBreath(aimed);
    if (!aimed) {
        // Out of the scope the view is the player's own again.
        Turn(p, {0, 0});
        amplitude = 0;
        return;
    }
    const float target = holding ? steadyShare : winded ? windedShare : 1.f;
    // Closes a share of the gap each frame, about 8% at 60 frames a second; the cap at 1 prevents
    // overshoot on frames longer than 0.2 s.
    amplitude += (target - amplitude) * std::min(1.f, dt * 5);
    swayTime += dt;
    // A slow figure of eight, as a chest rises and falls.
    const float reach = amplitude * swayDegrees;
    Turn(p, {reach * std::sin(1.3f * swayTime), 0.6f * reach * std::sin(2.6f * swayTime + 0.7f)});
}

void SniperScope::Breathe(bool wantsHold, float dt) {
    holding = wantsHold && !winded && breath > 0;
    if (holding) {
        breath = std::max(0.f, breath - dt);
        // Holding stays true for this last frame; from the next call winded refuses it until
        // breath is full.
        if (breath <= 0) winded = true;
        return;
    }
    // With the defaults 4 / 3 gives 1.33 seconds of breath per second; a recoverSeconds of zero
    // refills everything in one second instead of dividing by zero.
    const float refill = recoverSeconds > 0 ? breathSeconds / recoverSeconds : breathSeconds;
    breath = std::min(breathSeconds, breath + dt * refill);
    if (breath >= breathSeconds) winded = false;
}

// Turns the view by the change of the sway's offset, so the player's own turning is kept.
void SniperScope::Turn(PlayerBehaviour* p, glm::vec2 offset) {
    const glm::vec2 delta = offset - applied;
    // Recorded even without a player, so the next wielder starts from the right offset.
    applied = offset;
    if (!p || (delta.x == 0 && delta.y == 0)) return;
    p->transform().Rotate({0, delta.x, 0});
    if (CameraBehaviour* c = p->GetCamera())
        if (Transform* pivot = c->followTransform.get()) pivot->Rotate({delta.y, 0, 0});
}

void SniperScope::ShowBreath(bool aimed) const {
    if (!aimed) return;
    SceneObject* overlay = ScopeOverlay::Current();
    Transform* bar = overlay ? overlay->transform().Find(kBreathBar) : nullptr;
    if (Image* image = bar ? bar->gameObject().GetComponent<Image>() : nullptr) image->fillAmount = BreathShare();
}

void SniperScope::OnDisable() {
    Turn(Wielder(), {0, 0});
    amplitude = 0;
    holding = false;
}
