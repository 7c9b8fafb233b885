/*
 * Gives the menu one method per sound, none of which takes an argument. The two music methods hand
 * their clip to Music and the seven button methods hand theirs to Button, so how a clip gets
 * played is decided in just those two helpers.
 */
#pragma once
// The main menu's sound player: menu and level-select music, and button sounds (a new one cuts the
// one playing).
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;

class MMSoundmanger : public Component {
public:
    Ref<AudioSource> MMbgPlayer;
    Ref<AudioSource> UISoundPlayer;
    AssetRef<AudioClip> MMbg;
    AssetRef<AudioClip> LsBg;
    AssetRef<AudioClip> PrimaryLoadout;
    AssetRef<AudioClip> SecondaryLoadout;
    AssetRef<AudioClip> NextOrPlaySound;
    AssetRef<AudioClip> ButtonClick1;
    AssetRef<AudioClip> profileButtonClick;
    AssetRef<AudioClip> Quit;
    AssetRef<AudioClip> back;

    void PlayMMbg() { Music(MMbg); }
    void PlayLSBg() { Music(LsBg); }
    void PlayPrimGunSelect() { Button(PrimaryLoadout); }
    void PlaySecondGunSelect() { Button(SecondaryLoadout); }
    void PlayNextSound() { Button(NextOrPlaySound); }
    void PlayButtonClick1() { Button(ButtonClick1); }
    void PlayQuitSound() { Button(Quit); }
    // MenuManager::MenuActive calls this as well, so the sound also goes with the menu coming up.
    void PlayBack() { Button(back); }
    void PlayProfileButtonSound() { Button(profileButtonClick); }

    static void Describe(TypeBuilder<MMSoundmanger>& t);

private:
    void Music(const AssetRef<AudioClip>& clip);
    void Button(const AssetRef<AudioClip>& clip);
};
