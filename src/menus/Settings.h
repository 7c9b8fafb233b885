#pragma once
// The settings panel of the main menu and of the mission's pause panel: quality, auto-fire, camera and
// aim sensitivity, volume, the credits roll and the outside web pages. It edits the live profile only;
// the profile reaches its file with its next save. In a mission, auto-fire and sensitivity changes go
// to the mission controller at once.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Credits;
class Image;
class Slider;

class Settings : public Component {
public:
    // One entry per tab.
    std::vector<Ref<SceneObject>> SettingsSelectedBtns;
    std::vector<Ref<SceneObject>> SettingsPanels;
    std::vector<Ref<Image>> SettingsBtnsImages;
    // One entry per quality level 0, 1, 2.
    std::vector<Ref<SceneObject>> GraphicsQualityTexts;
    std::vector<Ref<SceneObject>> GraphicQualityType;
    Ref<SceneObject> AutoFireOff, AutoFireOn, AutoSprintOff, AutoSprintOn;
    Ref<::Credits> credits;
    Ref<Slider> cameraSenstivitySlider, aimSenstivitySlider, Music;
    // The addresses are configuration; none is ever built from input.
    std::string privacyPolicyUrl, storePageUrl, developerPageUrl, socialPageUrl;

    int CurrentQuality = 0;
    bool camerplusdown = false, cameraminusdown = false;
    bool AimPlusDown = false, AimMinusDown = false;
    bool VolumePlusDown = false, VolumeMinusDown = false;

    void ButtonClicked(int num);
    void QualitySettingsLeft();
    void QualitySettingsRight();
    void SetQuality();
    void TurnOnAutoFire();
    void TurnOffAutoFire();
    void TurnOnAutoSprint();
    void TurnOffAutoSprint();
    void SetSensitivity();
    void VolumeControl();
    void HeldCamerapluspointerDown() { camerplusdown = true; }
    void HeldCamerMinuspointerDown() { cameraminusdown = true; }
    void HeldAimplusPointerDown() { AimPlusDown = true; }
    void HeldAimMinusPointerDown() { AimMinusDown = true; }
    void HeldVolumePlusPointerDown() { VolumePlusDown = true; }
    void HeldVolumeMinusPointerDown() { VolumeMinusDown = true; }
    void LeftCamerapluspointerUP();
    void LeftCameraMinuspointerUp();
    void LeftAimPlusPointerUp();
    void LeftAimMinusPointerUp();
    void LeftVolumePlusPointerUp();
    void LeftVolumeMinusPointerUp();
    void TermsofService();
    void PrivacyPolicy();
    void RateUS();
    void MoreGames();
    void Facebook();
    void Credits();
    // Hides the panel and writes the profile, so what was set survives a game that is closed next.
    void Close();

    static constexpr float kSensitivityStep = 0.01f;
    static constexpr float kSensitivityTop = 0.5f;
    static constexpr float kVolumeStep = 0.02f;
    static constexpr int kFacebookAchievement = 5;

    static void Describe(TypeBuilder<Settings>& t);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowQuality(int level);
};
