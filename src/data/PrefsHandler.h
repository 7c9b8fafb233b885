#pragma once
// Control layout in the preference store, and one mission's tallies and times carried from the mission
// scene to the result screen. Kept across scene loads; the first instance stays.
#include <chrono>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Scene.h"

// What a won mission paid, worked out at the win and shown by the result screen.
struct WinPay {
    int objective = 0, bodyShot = 0, headshot = 0, explosive = 0, bonus = 0;
    int gold = 0, platinum = 0, xp = 0;
};

class PrefsHandler : public Component {
public:
    static inline PrefsHandler* instance = nullptr;
    float size = 0;
    float opacity = 0;
    glm::vec2 Pos{0};
    int ObjectiveRewardTemp = 0;
    int BodyShotTemp = 0;
    int HeadshotTemp = 0;
    int ExplosivekillTemp = 0;
    int levelXP = 0;
    std::chrono::system_clock::time_point startLevelTime{};
    std::chrono::system_clock::time_point endLevelTime{};
    WinPay lastWin;

    float GetSize(const std::string& name);
    float GetTrans(const std::string& name);
    glm::vec2 GetPos(const std::string& name);
    void SetSize(const std::string& name, float value);
    void SetOpacity(const std::string& name, float value);
    void Setpos(const std::string& name, float x, float y);

    // Accessibility, in the preference store beside the layout: camera shake and subtitles on unless
    // switched off; a field of view of 0 (never set) keeps the camera's authored one.
    static bool CameraShakeOn();
    static void SetCameraShake(bool on);
    static bool SubtitlesOn();
    static void SetSubtitles(bool on);
    // The fire button also turns the view while held (the key the button reads, `kFireAimKey`).
    static constexpr const char* kFireAimKey = "FireAim";
    static bool FireAimOn();
    static void SetFireAim(bool on);
    static float FieldOfView();
    static void SetFieldOfView(float degrees);
    static constexpr float kMinFieldOfView = 35, kMaxFieldOfView = 75;

    static void Describe(TypeBuilder<PrefsHandler>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
