/*
 * Runs each spoken line as a single routine held in line_. StartDialogue ends the previous line,
 * stores the speaker, clip and text in the component, and starts Line, which waits, shows, speaks
 * and hides. Because Line reads those shared fields after its delay, the old routine has to be
 * stopped before they are overwritten.
 */
#include "mission/DialogueEventManager.h"

#include <cstdio>

#include "data/PrefsHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"

NF_REGISTER(DialogueEventManager)

void DialogueEventManager::Describe(TypeBuilder<DialogueEventManager>& t) {
    using D = DialogueEventManager;
    t.Field("dialogPanel", &D::dialogPanel).Field("dialogText", &D::dialogText);
    t.State("audioSource", &D::audioSource).State("currentClip", &D::currentClip);
}

void DialogueEventManager::Awake() { Instance = this; }

void DialogueEventManager::OnDestroy() {
    // Clears the pointer only if it is still its own, so a manager that has since taken over stays
    // registered.
    if (Instance == this) Instance = nullptr;
}

void DialogueEventManager::ShowPanel(bool status) {
    if (SceneObject* panel = dialogPanel.get()) panel->SetActive(status);
    if (Text* label = dialogText.get()) label->gameObject().SetActive(status);
}

void DialogueEventManager::CutOff() {
    if (!line_.running()) return;
    line_.Stop();
    // A stopped routine never reaches its own closing step, so the sound and the panel are ended
    // by hand here.
    if (AudioSource* speaker = audioSource.get()) speaker->Stop();
    ShowPanel(false);
}

void DialogueEventManager::LogSpoken(const std::string& clip) {
    char at[32];
    std::snprintf(at, sizeof at, " at %.2f s", Time::unscaledTimeAsDouble());
    Log::Info("Spoken line: " + clip + at);
}

void DialogueEventManager::StartDialogue(SceneObject* source, const AssetRef<AudioClip>& clip, const std::string& msg,
                                         float duration, float startDelay) {
    // Has to come before audioSource changes, as it silences the old speaker through that field.
    CutOff();
    // Without this reset, a line with no speaker would come from the previous one.
    audioSource = nullptr;
    if (source) {
        audioSource = source->GetComponent<AudioSource>();
        if (!audioSource) audioSource = source->GetComponentInParent<AudioSource>();
    }
    currentClip = clip;
    if (Text* label = dialogText.get()) label->SetText(msg);
    line_.Start(this, Line(duration, startDelay));
}

Routine DialogueEventManager::Line(float duration, float startDelay) {
    co_await WaitForSeconds(startDelay);
    // The setting is read after the delay, so a change made during the wait still counts.
    if (PrefsHandler::SubtitlesOn()) ShowPanel(true);
    if (AudioSource* speaker = audioSource.get(); speaker && currentClip) {
        speaker->PlaySpeech(currentClip, kVoiceScale);
        LogSpoken(currentClip.path);
    }
    // The panel's time follows the given duration, not the clip's length: a delay of 1 and a
    // duration of 3 hide it 4 seconds after the call.
    co_await WaitForSeconds(duration);
    ShowPanel(false);
}
