/*
 * Links the settings panel's controls to the live profile, the audio listener, the device quality
 * level and a running mission. Enabling the panel copies profile values into the controls. Held
 * plus and minus buttons set flags that Update turns into slider steps each frame, and the
 * matching release handler clears the flag and commits the slider's value. The quality arrows only
 * change what is displayed until SetQuality applies it. Profile edits stay in memory until Close
 * saves them, while the social page's achievement is saved at once with the game data.
 */
#include "menus/Settings.h"

#include <algorithm>

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/Credits.h"
#include "mission/GameplayManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/Ui.h"

NF_REGISTER(Settings)

void Settings::Describe(TypeBuilder<Settings>& t) {
    using S = Settings;
    t.Field("SettingsSelectedBtns", &S::SettingsSelectedBtns)
        .Field("SettingsPanels", &S::SettingsPanels)
        .Field("SettingsBtnsImages", &S::SettingsBtnsImages)
        .Field("GraphicsQualityTexts", &S::GraphicsQualityTexts)
        .Field("GraphicQualityType", &S::GraphicQualityType)
        .Field("AutoFireOff", &S::AutoFireOff)
        .Field("AutoFireOn", &S::AutoFireOn)
        .Field("AutoSprintOff", &S::AutoSprintOff)
        .Field("AutoSprintOn", &S::AutoSprintOn)
        .Field("credits", &S::credits)
        .Field("cameraSenstivitySlider", &S::cameraSenstivitySlider)
        .Field("aimSenstivitySlider", &S::aimSenstivitySlider)
        .Field("Music", &S::Music)
        .Field("privacyPolicyUrl", &S::privacyPolicyUrl)
        .Field("storePageUrl", &S::storePageUrl)
        .Field("developerPageUrl", &S::developerPageUrl)
        .Field("socialPageUrl", &S::socialPageUrl)
        .State("CurrentQuality", &S::CurrentQuality)
        .State("camerplusdown", &S::camerplusdown)
        .State("cameraminusdown", &S::cameraminusdown)
        .State("AimPlusDown", &S::AimPlusDown)
        .State("AimMinusDown", &S::AimMinusDown)
        .State("VolumePlusDown", &S::VolumePlusDown)
        .State("VolumeMinusDown", &S::VolumeMinusDown)
        .Op("ButtonClicked", &S::ButtonClicked)
        .Op("QualitySettingsLeft", &S::QualitySettingsLeft)
        .Op("QualitySettingsRight", &S::QualitySettingsRight)
        .Op("SetQuality", &S::SetQuality)
        .Op("TurnOnAutoFire", &S::TurnOnAutoFire)
        .Op("TurnOffAutoFire", &S::TurnOffAutoFire)
        .Op("TurnOnAutoSprint", &S::TurnOnAutoSprint)
        .Op("TurnOffAutoSprint", &S::TurnOffAutoSprint)
        .Op("SetSensitivity", &S::SetSensitivity)
        .Op("VolumeControl", &S::VolumeControl)
        .Op("HeldCamerapluspointerDown", &S::HeldCamerapluspointerDown)
        .Op("HeldCamerMinuspointerDown", &S::HeldCamerMinuspointerDown)
        .Op("HeldAimplusPointerDown", &S::HeldAimplusPointerDown)
        .Op("HeldAimMinusPointerDown", &S::HeldAimMinusPointerDown)
        .Op("HeldVolumePlusPointerDown", &S::HeldVolumePlusPointerDown)
        .Op("HeldVolumeMinusPointerDown", &S::HeldVolumeMinusPointerDown)
        .Op("LeftCamerapluspointerUP", &S::LeftCamerapluspointerUP)
        .Op("LeftCameraMinuspointerUp", &S::LeftCameraMinuspointerUp)
        .Op("LeftAimPlusPointerUp", &S::LeftAimPlusPointerUp)
        .Op("LeftAimMinusPointerUp", &S::LeftAimMinusPointerUp)
        .Op("LeftVolumePlusPointerUp", &S::LeftVolumePlusPointerUp)
        .Op("LeftVolumeMinusPointerUp", &S::LeftVolumeMinusPointerUp)
        .Op("TermsofService", &S::TermsofService)
        .Op("PrivacyPolicy", &S::PrivacyPolicy)
        .Op("RateUS", &S::RateUS)
        .Op("MoreGames", &S::MoreGames)
        .Op("Facebook", &S::Facebook)
        .Op("Credits", &S::Credits)
        .Op("Close", &S::Close);
}

namespace {
// Null while the shared holder does not exist; callers then skip the profile part of their work.
ProfileData* Profile() { return SingltonClass::Instance ? &SingltonClass::Instance->profileData : nullptr; }

void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// An index outside the list does nothing, so lists shorter than the number of tabs or levels are
// allowed.
void Show(const std::vector<Ref<SceneObject>>& list, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(list.size())) Show(list[i], on);
}

// A missing slider yields the fallback, which lets callers keep the value they already had.
float Value(const Ref<Slider>& s, float otherwise) { return s ? s->value : otherwise; }

// One hold-to-repeat step: up while below `top`, else down while above `step`.
void Step(const Ref<Slider>& s, bool up, bool down, float step, float top) {
    Slider* slider = s.get();
    if (!slider) return;
    // The test comes before the step, so going up can pass the top by less than one step: 0.495
    // becomes 0.505. Going down by 0.01, 0.025 becomes 0.015, then 0.005, and stops there. With
    // both buttons held, up wins while below the top. The silent setter leaves the commit to the
    // release handler.
    if (up && slider->value < top) slider->SetValueWithoutNotify(slider->value + step);
    else if (down && slider->value > step) slider->SetValueWithoutNotify(slider->value - step);
}

void Open(const std::string& url) {
    // A page with no address configured is simply not opened, and nothing is logged.
    if (url.empty()) return;
    if (!Device::OpenURL(url)) Log::Error("Settings: could not open " + url);
}
}  // namespace

void Settings::OnEnable() {
    ProfileData* p = Profile();
    if (!p) return;
    // A stored level outside 0 to 2 is pulled into the range the arrows and ShowQuality work with.
    CurrentQuality = std::clamp(p->qualityLevel, 0, 2);
    if (p->autoFire) {
        Show(AutoFireOn, true);
        Show(AutoFireOff, false);
    }
    ShowQuality(CurrentQuality);
    // The sliders are filled silently, so opening the panel does not count as the player changing
    // a value.
    if (Slider* s = cameraSenstivitySlider.get()) s->SetValueWithoutNotify(p->normalSensitivity);
    if (Slider* s = aimSenstivitySlider.get()) s->SetValueWithoutNotify(p->aimSensitivity);
    if (Slider* s = Music.get()) s->SetValueWithoutNotify(p->globalVolume);
}

void Settings::Update() {
    Step(cameraSenstivitySlider, camerplusdown, cameraminusdown, kSensitivityStep, kSensitivityTop);
    Step(aimSenstivitySlider, AimPlusDown, AimMinusDown, kSensitivityStep, kSensitivityTop);
    Step(Music, VolumePlusDown, VolumeMinusDown, kVolumeStep, 1.f);
}

void Settings::ButtonClicked(int num) {
    // Everything is reset first, so the tab that was open need not be remembered. A num outside
    // the lists leaves no tab selected.
    for (auto& o : SettingsSelectedBtns) Show(o, false);
    for (auto& o : SettingsPanels) Show(o, false);
    for (auto& i : SettingsBtnsImages)
        if (i) i->SetEnabled(true);
    Show(SettingsSelectedBtns, num, true);
    Show(SettingsPanels, num, true);
    if (num >= 0 && num < static_cast<int>(SettingsBtnsImages.size()) && SettingsBtnsImages[num])
        SettingsBtnsImages[num]->SetEnabled(false);
}

// Shows the entries of one level and hides those of the other two, in both lists.
void Settings::ShowQuality(int level) {
    for (int i = 0; i < 3; ++i) {
        Show(GraphicsQualityTexts, i, i == level);
        Show(GraphicQualityType, i, i == level);
    }
}

void Settings::QualitySettingsLeft() {
    // The arrows stop at the ends and do not wrap round. The new level is lost if the panel is
    // reopened before SetQuality, because OnEnable reads the profile again.
    if (CurrentQuality <= 0) return;
    ShowQuality(--CurrentQuality);
}

void Settings::QualitySettingsRight() {
    if (CurrentQuality >= 2) return;
    ShowQuality(++CurrentQuality);
}

void Settings::SetQuality() {
    // The device gets the level even when there is no profile to remember it.
    if (ProfileData* p = Profile()) p->qualityLevel = CurrentQuality;
    Device::SetQualityLevel(CurrentQuality);
}

void Settings::TurnOnAutoFire() {
    Show(AutoFireOn, true);
    Show(AutoFireOff, false);
    if (ProfileData* p = Profile()) p->autoFire = true;
    // GameplayManager's instance is null when no mission is running; then only the profile carries
    // the choice.
    if (GameplayManager* g = GameplayManager::Instance) g->IsAutoFire(true);
}

void Settings::TurnOffAutoFire() {
    Show(AutoFireOn, false);
    Show(AutoFireOff, true);
    if (ProfileData* p = Profile()) p->autoFire = false;
    if (GameplayManager* g = GameplayManager::Instance) g->IsAutoFire(false);
}

void Settings::TurnOnAutoSprint() {
    Show(AutoSprintOn, true);
    Show(AutoSprintOff, false);
}

void Settings::TurnOffAutoSprint() {
    Show(AutoSprintOn, false);
    Show(AutoSprintOff, true);
}

void Settings::SetSensitivity() {
    ProfileData* p = Profile();
    if (!p) return;
    // Both values are written on each call, whichever slider moved; a missing slider keeps its
    // stored value.
    p->normalSensitivity = Value(cameraSenstivitySlider, p->normalSensitivity);
    p->aimSensitivity = Value(aimSenstivitySlider, p->aimSensitivity);
    // The call passes no values, so the profile has to be up to date before it is made.
    if (GameplayManager* g = GameplayManager::Instance) g->OnSetSensitivity();
}

void Settings::VolumeControl() {
    ProfileData* p = Profile();
    // The value comes from the slider, else the profile, else the volume now playing. The clamp
    // also takes off any overshoot from the last step: 1.01 becomes 1.
    float v = std::clamp(Value(Music, p ? p->globalVolume : AudioListener::volume), 0.f, 1.f);
    AudioListener::volume = v;
    if (p) p->globalVolume = v;
}

// Clearing the flag stops the stepping in Update. The commit is needed here because those steps
// changed the slider without notifying anyone. The other release handlers follow the same pattern,
// with VolumeControl for the volume buttons.
void Settings::LeftCamerapluspointerUP() {
    camerplusdown = false;
    SetSensitivity();
}
void Settings::LeftCameraMinuspointerUp() {
    cameraminusdown = false;
    SetSensitivity();
}
void Settings::LeftAimPlusPointerUp() {
    AimPlusDown = false;
    SetSensitivity();
}
void Settings::LeftAimMinusPointerUp() {
    AimMinusDown = false;
    SetSensitivity();
}
void Settings::LeftVolumePlusPointerUp() {
    VolumePlusDown = false;
    VolumeControl();
}
void Settings::LeftVolumeMinusPointerUp() {
    VolumeMinusDown = false;
    VolumeControl();
}

void Settings::TermsofService() { Open(privacyPolicyUrl); }
void Settings::PrivacyPolicy() { Open(privacyPolicyUrl); }
void Settings::RateUS() { Open(storePageUrl); }
void Settings::MoreGames() { Open(developerPageUrl); }

void Settings::Facebook() {
    Open(socialPageUrl);
    SingltonClass* holder = SingltonClass::Instance;
    if (!holder) return;
    // The achievement is given for pressing the button, since Open does not report whether the
    // page came up.
    holder->gameData.achievements[kFacebookAchievement].unlocked = true;
    SaveLoadManager::SaveGameData(holder->gameData);
}

void Settings::Credits() {
    // Inside this class the plain name Credits means the method, so the type needs the leading
    // colons.
    if (::Credits* c = credits.get()) c->gameObject().SetActive(true);
}

void Settings::Close() {
    gameObject().SetActive(false);
    // The save works on the shared profile, not on this object, so hiding the panel first does not
    // affect it.
    if (ProfileData* p = Profile()) SaveLoadManager::SaveProfileData(*p);
}
