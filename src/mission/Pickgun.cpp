/*
 * Plays one clip over and over from a loop started on enable; a missing source or clip just skips
 * that round.
 */
#include "mission/Pickgun.h"

#include "platform/audio/AudioSource.h"

NF_REGISTER(Pickgun)

void Pickgun::Describe(TypeBuilder<Pickgun>& t) {
    t.Field("GoPickUpGun", &Pickgun::GoPickUpGun).Field("Audio_SOurce", &Pickgun::Audio_SOurce);
}

void Pickgun::OnEnable() { StartRoutine(Remind()); }

Routine Pickgun::Remind() {
    for (;;) {
        // The wait comes first, so the first reminder is heard after five seconds, not at once.
        co_await WaitForSeconds(5);
        if (AudioSource* s = Audio_SOurce.get(); s && GoPickUpGun) s->PlayOneShot(GoPickUpGun);
    }
}
