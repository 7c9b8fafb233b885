#pragma once
// Types `message` into a 3D text one character at a time, with a key click for each.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;
class TextMesh;

class AnimatedText : public Component {
public:
    std::string message;
    Ref<TextMesh> text;             // none: the object's own
    Ref<AudioSource> audioSource;   // none: the object's own; no source, no clicks
    AssetRef<AudioClip> typeSound;
    static void Describe(TypeBuilder<AnimatedText>& t);

protected:
    // Each enable types the message from the start again.
    void OnEnable() override { StartRoutine(Type()); }

private:
    Routine Type();
};
