/*
 * Entering tells the player which weapon lies here and then offers the pick-up interaction; using
 * it switches the spot's objects, raises the event and plays the sound.
 */
#include "mission/WeaponPickUp.h"

#include "mission/InteractionType.h"
#include "platform/audio/AudioSource.h"
#include "player/IPlayerInteract.h"
#include "weapons/IWeaponInteractInfo.h"

NF_REGISTER(WeaponPickUp)

void WeaponPickUp::Describe(TypeBuilder<WeaponPickUp>& t) {
    t.Field("weaponType", &WeaponPickUp::weaponType)
        .Field("weaponID", &WeaponPickUp::weaponID)
        .Field("pickUpSound", &WeaponPickUp::pickUpSound)
        .Field("pickUpEvent", &WeaponPickUp::pickUpEvent);
}

void WeaponPickUp::Enter(IPlayerInteract& player) {
    // A player without the weapon interface skips this call but still gets the trigger call below.
    if (auto* info = dynamic_cast<IWeaponInteractInfo*>(&player))
        info->OnInteractPrimaryWeapon(&gameObject(), static_cast<int>(weaponType), weaponID);
    player.OnPlayerEnterTrigger(&gameObject(), static_cast<int>(InteractionType::InteractType::PickUpWeapon), weaponID,
                                nullptr);
}

void WeaponPickUp::OnInteractionEvent(float, Animator*) {
    EnableDisable();
    pickUpEvent.Invoke();
    // The sound is optional; without a clip the pick-up still completes.
    if (pickUpSound) AudioSource::PlayClipAtPoint(pickUpSound, transform().position(), 1);
}
