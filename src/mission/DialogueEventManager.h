#pragma once
// Plays one spoken line at a time: after the line's delay the subtitle panel shows its text and the
// speaker's own audio source says it; after the line's duration the panel hides again. A new line cuts
// off the one still running (its sound and its subtitle). With subtitles switched off in the settings
// the line is heard but not shown.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class AudioSource;
class Text;

class DialogueEventManager : public Component {
public:
    static inline DialogueEventManager* Instance = nullptr;
    // Spoken lines are quiet recordings next to the effects; they play this much louder.
    static constexpr float kVoiceScale = 3.5f;

    Ref<SceneObject> dialogPanel;
    Ref<Text> dialogText;
    Ref<AudioSource> audioSource;
    AssetRef<AudioClip> currentClip;

    // `source` is the speaker: its audio source (on it or a parent) says the clip; none, or no clip,
    // leaves the line silent.
    void StartDialogue(SceneObject* source, const AssetRef<AudioClip>& clip, const std::string& msg, float duration,
                       float startDelay);
    bool speaking() const { return line_.running(); }

    // "Spoken line: <clip> at <s> s" on the real clock, which a recording of the run (--audio-out)
    // follows, so a check can find each line in it.
    static void LogSpoken(const std::string& clip);

    static void Describe(TypeBuilder<DialogueEventManager>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CutOff();
    void ShowPanel(bool status);
    Routine Line(float duration, float startDelay);
    RoutineSlot line_;
};
