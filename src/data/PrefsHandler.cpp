/*
 * Reads and writes control layout and accessibility settings in the preference store, and keeps
 * one instance alive across scene loads to carry mission results. Layout keys are the control's
 * name plus a suffix, so getters and setters must agree on the suffixes. The accessibility
 * functions are static and work without an instance.
 */
#include "data/PrefsHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Prefs.h"
#include "platform/core/Reflect.h"

NF_REGISTER(PrefsHandler)

void PrefsHandler::Describe(TypeBuilder<PrefsHandler>& t) {
    using P = PrefsHandler;
    t.State("size", &P::size)
        .State("opacity", &P::opacity)
        .State("Pos", &P::Pos)
        .State("ObjectiveRewardTemp", &P::ObjectiveRewardTemp)
        .State("BodyShotTemp", &P::BodyShotTemp)
        .State("HeadshotTemp", &P::HeadshotTemp)
        .State("ExplosivekillTemp", &P::ExplosivekillTemp)
        .State("levelXP", &P::levelXP)
        .State("startLevelTime", &P::startLevelTime)
        .State("endLevelTime", &P::endLevelTime)
        .Op("GetSize", &P::GetSize)
        .Op("GetTrans", &P::GetTrans)
        .Op("SetSize", &P::SetSize)
        .Op("SetOpacity", &P::SetOpacity)
        .Op("Setpos", &P::Setpos);
}

void PrefsHandler::Awake() {
    // Returning here also skips DontDestroyOnLoad, so this call does not make a duplicate
    // persistent.
    if (instance && instance != this) return;  // a later duplicate never replaces the first
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void PrefsHandler::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance that is still in use.
    if (instance == this) instance = nullptr;
}

// The result also stays in `size`, which therefore holds the value of whichever control was read
// last; `opacity` and `Pos` work the same way.
float PrefsHandler::GetSize(const std::string& name) { return size = Prefs::GetFloat(name + "Scale"); }
float PrefsHandler::GetTrans(const std::string& name) { return opacity = Prefs::GetFloat(name + "Opacity"); }
glm::vec2 PrefsHandler::GetPos(const std::string& name) {
    Pos = {Prefs::GetFloat(name + "x"), Prefs::GetFloat(name + "y")};
    return Pos;
}
void PrefsHandler::SetSize(const std::string& name, float value) { Prefs::SetFloat(name + "Scale", value); }
void PrefsHandler::SetOpacity(const std::string& name, float value) { Prefs::SetFloat(name + "Opacity", value); }
void PrefsHandler::Setpos(const std::string& name, float x, float y) {
    Prefs::SetFloat(name + "x", x);
    Prefs::SetFloat(name + "y", y);
}

// The fallback of 1 makes a setting that was never stored count as on.
bool PrefsHandler::CameraShakeOn() { return Prefs::GetInt("CameraShake", 1) != 0; }
void PrefsHandler::SetCameraShake(bool on) { Prefs::SetInt("CameraShake", on ? 1 : 0); }
bool PrefsHandler::SubtitlesOn() { return Prefs::GetInt("Subtitles", 1) != 0; }
void PrefsHandler::SetSubtitles(bool on) { Prefs::SetInt("Subtitles", on ? 1 : 0); }
bool PrefsHandler::FireAimOn() { return Prefs::GetInt(kFireAimKey, 1) != 0; }
void PrefsHandler::SetFireAim(bool on) { Prefs::SetInt(kFireAimKey, on ? 1 : 0); }

// A stored value from an older or edited store is held to the range the settings offer.
float PrefsHandler::FieldOfView() {
    float v = Prefs::GetFloat("FieldOfView");
    // Zero has to leave before the clamp, which would turn "never set" into 35. A stored 20
    // becomes 35 and a stored 90 becomes 75.
    if (!std::isfinite(v) || v == 0) return 0;
    return std::clamp(v, kMinFieldOfView, kMaxFieldOfView);
}
void PrefsHandler::SetFieldOfView(float degrees) {
    // A value that is not finite leaves the stored one as it was.
    if (std::isfinite(degrees)) Prefs::SetFloat("FieldOfView", std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView));
}
