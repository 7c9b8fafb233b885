/*
 * Remembers the interaction spot reported by a trigger and acts on it when OnInteract is called.
 * The trigger call stores the spot, its kind and a focus point; weapon details arrive by a
 * separate call and are used only for pick-ups. OnInteract then drives the player's side, notifies
 * the spot through IResponseInteract, turns the player and finally destroys the spot if its handle
 * is still set.
 */
#include "player/PlayerInteraction.h"

#include "platform/anim/Animation.h"
#include "player/CharacterAnimation.h"
#include "player/CharacterMesh.h"
#include "player/CharacterSound.h"
#include "player/IResponseInteract.h"
#include "player/PlayerAttack.h"
#include "player/PlayerBehaviour.h"
#include "weapons/CharacterInventory.h"

NF_REGISTER(PlayerInteraction)

void PlayerInteraction::Describe(TypeBuilder<PlayerInteraction>& t) {
    using P = PlayerInteraction;
    t.Field("bombPlantHandsRigRef", &P::bombPlantHandsRigRef)
        .State("playerInteractType", &P::playerInteractType)
        .State("interactID", &P::interactID)
        .State("interactObj", &P::interactObj)
        .State("focusPoint", &P::focusPoint)
        .State("isInitializedInteraction", &P::isInitializedInteraction)
        .State("primaryWeaponType", &P::primaryWeaponType)
        .State("primaryWeaponIndex", &P::primaryWeaponIndex)
        .Op("OnInteract", &P::OnInteract)
        .Op("Initialize", &P::Initialize);
}

void PlayerInteraction::Initialize() {
    attack_ = GetComponent<PlayerAttack>();
    behaviour_ = GetComponent<PlayerBehaviour>();
    sound_ = GetComponent<CharacterSound>();
    inventory_ = GetComponent<CharacterInventory>();
    animation_ = GetComponent<CharacterAnimation>();
    mesh_ = GetComponent<CharacterMesh>();
    isInitializedInteraction = true;
}

void PlayerInteraction::OnPlayerEnterTrigger(SceneObject* obj, int interactType, int id, Transform* focus) {
    interactObj = obj;
    interactID = id;
    if (focus) focusPoint = focus;
    // The range check keeps the cast inside the enum's four values. A number such as 7 leaves the
    // previous kind in place.
    if (interactType >= 0 && interactType <= 3) playerInteractType = static_cast<PlayerInteractType>(interactType);
}

// Must arrive before OnInteract for a pick-up, which passes this pair to the weapon swap.
void PlayerInteraction::OnInteractPrimaryWeapon(SceneObject*, int type, int index) {
    primaryWeaponType = type;
    primaryWeaponIndex = index;
}

void PlayerInteraction::OnInteract() {
    // Looks up the sibling components on first use, so callers need not run Initialize beforehand.
    if (!isInitializedInteraction) Initialize();
    // A spot that has been used is gone: there is nothing left to act on.
    SceneObject* spot = interactObj.get();
    IResponseInteract* response = spot ? spot->GetComponent<IResponseInteract>() : nullptr;
    if (!response) return;
    PlayerAttack* attack = attack_.get();
    switch (playerInteractType) {
        case PlayerInteractType::PickUpWeapon:
            if (attack) attack->SwitchPrimaryWeaponOnRuntime(primaryWeaponType, primaryWeaponIndex);
            response->OnInteractionEvent(0, nullptr);
            break;
        case PlayerInteractType::PlantBomb:
            if (attack) {
                attack->EnableInteractionHandsRig(bombPlantHandsRigRef);
                // The rig is removed by a delayed call by name, after the same 3.5 seconds that
                // the spot is given below, so both sides share one duration.
                attack->Invoke("DisableInteractionHandsRig", kPlantSeconds);
            }
            response->OnInteractionEvent(kPlantSeconds, nullptr);
            // Clearing the handle spares the spot from the Destroy at the end, leaving it to play
            // its part, and makes a second OnInteract return early.
            interactObj = nullptr;
            break;
        case PlayerInteractType::Kick: {
            CharacterAnimation* a = animation_.get();
            // The spot receives the player's animator, or null when there is no
            // CharacterAnimation.
            response->OnInteractionEvent(0, a ? a->GetAnimator() : nullptr);
            if (PlayerBehaviour* p = behaviour_.get()) p->OnPlayerInteractionAnimation("Kick");
            if (attack) attack->Invoke("DisableInteractionHandsRig", kPlantSeconds);
            if (CharacterMesh* m = mesh_.get()) m->EnableMeshForTime(2);
            interactObj = nullptr;
            break;
        }
        case PlayerInteractType::Default:
            response->OnInteractionEvent(0, nullptr);
            // With no focus point left, this kind skips the turn below.
            focusPoint = nullptr;
            break;
    }
    if (Transform* focus = focusPoint.get())
        if (PlayerBehaviour* p = behaviour_.get()) p->OnPlayerFocus(focus, 0.5f);
    // Reached with a live handle by pick-ups and the default kind, which are used up here.
    // Planting and kicking have already cleared it.
    if (SceneObject* left = interactObj.get()) Destroy(left);
}
