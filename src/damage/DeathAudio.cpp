/*
 * On enabling, plays one clip picked by DeathPick. The draw is separate from DeathAnim's, so a
 * given cry is not tied to a given fall.
 */
#include "damage/DeathAudio.h"

#include "damage/DeathPick.h"
#include "platform/audio/AudioSource.h"

NF_REGISTER(DeathAudio)

void DeathAudio::Describe(TypeBuilder<DeathAudio>& t) {
    t.Field("audioSource", &DeathAudio::audioSource).Field("clips", &DeathAudio::clips);
}

void DeathAudio::OnEnable() {
    const int i = DeathPick::Index(clips.size());
    if (AudioSource* source = audioSource.get(); source && i >= 0)
        source->PlayOneShot(clips[static_cast<std::size_t>(i)], 1);
}
