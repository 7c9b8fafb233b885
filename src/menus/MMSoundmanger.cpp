/*
 * Plays menu sounds through two audio sources: Music keeps one looping track on MMbgPlayer, and
 * Button passes a clip and UISoundPlayer to PlayButtonSound.
 */
#include "menus/MMSoundmanger.h"

#include "menus/ButtonSound.h"
#include "platform/audio/AudioSource.h"

NF_REGISTER(MMSoundmanger)

void MMSoundmanger::Describe(TypeBuilder<MMSoundmanger>& t) {
    using M = MMSoundmanger;
    t.Field("MMbgPlayer", &M::MMbgPlayer)
        .Field("UISoundPlayer", &M::UISoundPlayer)
        .Field("MMbg", &M::MMbg)
        .Field("LsBg", &M::LsBg)
        .Field("PrimaryLoadout", &M::PrimaryLoadout)
        .Field("SecondaryLoadout", &M::SecondaryLoadout)
        .Field("NextOrPlaySound", &M::NextOrPlaySound)
        .Field("ButtonClick1", &M::ButtonClick1)
        .Field("profileButtonClick", &M::profileButtonClick)
        .Field("Quit", &M::Quit)
        .Field("back", &M::back)
        .Op("PlayMMbg", &M::PlayMMbg)
        .Op("PlayLSBg", &M::PlayLSBg)
        .Op("PlayPrimGunSelect", &M::PlayPrimGunSelect)
        .Op("PlaySecondGunSelect", &M::PlaySecondGunSelect)
        .Op("PlayNextSound", &M::PlayNextSound)
        .Op("PlayButtonClick1", &M::PlayButtonClick1)
        .Op("PlayQuitSound", &M::PlayQuitSound)
        .Op("PlayBack", &M::PlayBack)
        .Op("PlayProfileButtonSound", &M::PlayProfileButtonSound);
}

void MMSoundmanger::Music(const AssetRef<AudioClip>& clip) {
    AudioSource* s = MMbgPlayer.get();
    // An unset clip leaves the current track playing rather than stopping it.
    if (!s || !clip) return;
    // Asking for the track already playing does nothing, so moving between screens that share it
    // does not start it again from the beginning.
    if (s->clip.get() == clip.get() && s->isPlaying()) return;
    s->clip = clip;
    s->loop = true;
    s->Play();
}

void MMSoundmanger::Button(const AssetRef<AudioClip>& clip) { PlayButtonSound(UISoundPlayer.get(), clip); }
