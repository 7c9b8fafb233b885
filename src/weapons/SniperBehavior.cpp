/*
 * Runs the opening of a sniper mission and passes the player's shots on. Awake gathers the
 * player's components and subscribes to two player events. The start event leads to OnReady, which
 * sets up the camera, plays the raise animation and schedules OnFireReady; that one announces
 * readiness and returns control. The one-shot event goes straight to PlayerAttack.
 */
#include "weapons/SniperBehavior.h"

#include "mission/SharedEventManager.h"
#include "player/CameraBehaviour.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterSound.h"
#include "player/PlayerAttack.h"
#include "player/PlayerBehaviour.h"

NF_REGISTER(SniperBehavior)

void SniperBehavior::Describe(TypeBuilder<SniperBehavior>& t) {
    t.State("playerBehaviour", &SniperBehavior::playerBehaviour)
        .State("playerAttack", &SniperBehavior::playerAttack)
        .State("characterAnimation", &SniperBehavior::characterAnimation)
        .State("characterSound", &SniperBehavior::characterSound)
        .State("cameraBehaviour", &SniperBehavior::cameraBehaviour)
        .Op("OnReady", &SniperBehavior::OnReady)
        .Op("OnFireReady", &SniperBehavior::OnFireReady)
        .Op("OnShot", &SniperBehavior::OnShot)
        .Op("OnReload", &SniperBehavior::OnReload)
        .Op("SetCamera", &SniperBehavior::SetCamera);
}

// The subscriptions need playerBehaviour, so the components are looked up first. Without a
// PlayerBehaviour on this same object nothing is subscribed, and neither event reaches this
// component.
void SniperBehavior::Awake() {
    playerBehaviour = GetComponent<PlayerBehaviour>();
    playerAttack = GetComponent<PlayerAttack>();
    characterAnimation = GetComponentInChildren<CharacterAnimation>();
    characterSound = GetComponentInChildren<CharacterSound>();
    if (PlayerBehaviour* p = playerBehaviour.get()) {
        p->Cvf_OnStartEvent.Subscribe(this, [this] { OnReady(); });
        p->CvF_OnFireOneShotEvent.Subscribe(this, [this] { OnShot(); });
    }
}

// The handlers capture this component, so they must be removed before it goes, or the player's
// events would call into a destroyed object.
void SniperBehavior::OnDestroy() {
    if (PlayerBehaviour* p = playerBehaviour.get()) {
        p->Cvf_OnStartEvent.Unsubscribe(this);
        p->CvF_OnFireOneShotEvent.Unsubscribe(this);
    }
}

void SniperBehavior::OnReady() {
    // Fetched at the start event rather than in Awake, and only if no camera has been set yet.
    if (!cameraBehaviour) SetCamera();
    if (CharacterAnimation* a = characterAnimation.get()) a->PlayAnimation("SniperReady");
    // Scheduled by name, so the text must match the operation registered in Describe.
    Invoke("OnFireReady", kReadyDelay);
}

void SniperBehavior::SetCamera() {
    PlayerBehaviour* p = playerBehaviour.get();
    cameraBehaviour = p ? p->GetCamera() : nullptr;
    if (CameraBehaviour* c = cameraBehaviour.get()) c->SetSensitivity(kSensitivity);
}

void SniperBehavior::OnFireReady() {
    if (SharedEventManager* hub = SharedEventManager::Instance) {
        hub->OnPlayerReady.Invoke();
        hub->OnSniperReady.Invoke();
    }
    // Control comes back after both ready events, so their listeners run before the player is
    // allowed to act.
    if (PlayerBehaviour* p = playerBehaviour.get()) p->AllowPlayerControl();
}

void SniperBehavior::OnShot() {
    if (PlayerAttack* a = playerAttack.get()) a->OnFireOneShot();
}
