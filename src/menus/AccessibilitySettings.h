#pragma once
// The accessibility tab of the settings: subtitles, camera shake, the field of view and whether the
// fire button also turns the view, kept in the preference store (PrefsHandler). The view takes the
// field of view when the next mission starts.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Slider;
class Text;
class Toggle;

class AccessibilitySettings : public Component {
public:
    Ref<Toggle> subtitles, cameraShake, fireAim;
    Ref<Slider> fieldOfView;
    Ref<Text> fieldOfViewText;
    // Shown while the player has not chosen one.
    float defaultFieldOfView = 40;  // the player camera's own

    void SetSubtitles(bool on);
    void SetCameraShake(bool on);
    void SetFireAim(bool on);
    void SetFieldOfView(float degrees);

    static void Describe(TypeBuilder<AccessibilitySettings>& t);

protected:
    void OnEnable() override;

private:
    void ShowFieldOfView(float degrees);
};
