/*
 * Connects the tab's toggles, slider and label to PrefsHandler. OnEnable fills the controls from
 * the stored preferences each time the tab opens, and the Set operations write a player's change
 * straight back.
 */
#include "menus/AccessibilitySettings.h"

#include <cmath>
#include <string>

#include "data/PrefsHandler.h"
#include "platform/ui/Ui.h"

NF_REGISTER(AccessibilitySettings)

void AccessibilitySettings::Describe(TypeBuilder<AccessibilitySettings>& t) {
    using A = AccessibilitySettings;
    t.Field("subtitles", &A::subtitles)
        .Field("cameraShake", &A::cameraShake)
        .Field("fireAim", &A::fireAim)
        .Field("fieldOfView", &A::fieldOfView)
        .Field("fieldOfViewText", &A::fieldOfViewText)
        .Field("defaultFieldOfView", &A::defaultFieldOfView)
        .Op("SetSubtitles", &A::SetSubtitles)
        .Op("SetCameraShake", &A::SetCameraShake)
        .Op("SetFireAim", &A::SetFireAim)
        .Op("SetFieldOfView", &A::SetFieldOfView);
}

void AccessibilitySettings::OnEnable() {
    // Filled without notifying, so that showing a stored value does not count as a change by the
    // player.
    if (Toggle* t = subtitles.get()) t->SetIsOnWithoutNotify(PrefsHandler::SubtitlesOn());
    if (Toggle* t = cameraShake.get()) t->SetIsOnWithoutNotify(PrefsHandler::CameraShakeOn());
    if (Toggle* t = fireAim.get()) t->SetIsOnWithoutNotify(PrefsHandler::FireAimOn());
    float fov = PrefsHandler::FieldOfView();
    // A stored 0 means nothing has been chosen; the default is only shown here, not written to the
    // preferences.
    if (fov == 0) fov = defaultFieldOfView;
    if (Slider* s = fieldOfView.get()) s->SetValueWithoutNotify(fov);
    ShowFieldOfView(fov);
}

void AccessibilitySettings::SetSubtitles(bool on) { PrefsHandler::SetSubtitles(on); }
void AccessibilitySettings::SetCameraShake(bool on) { PrefsHandler::SetCameraShake(on); }
void AccessibilitySettings::SetFireAim(bool on) { PrefsHandler::SetFireAim(on); }

void AccessibilitySettings::SetFieldOfView(float degrees) {
    PrefsHandler::SetFieldOfView(degrees);
    // Read back from the store, so the label shows the value kept there.
    ShowFieldOfView(PrefsHandler::FieldOfView());
}

void AccessibilitySettings::ShowFieldOfView(float degrees) {
    // Rounded to the nearest whole degree: 59.6 reads 60, where a plain cast would give 59.
    if (Text* t = fieldOfViewText.get()) t->SetText(std::to_string(static_cast<int>(std::lround(degrees))) + "\u00b0");
}
