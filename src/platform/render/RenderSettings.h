#pragma once
// Scene-wide look. Put one on any object of a scene; without one there is no fog, the ambient is
// flat and the picture goes to the screen as lit.
// - Fog is exponential squared: a surface at distance d keeps exp(-(fogDensity * d)^2) of its colour.
// - Ambient: "Flat" is the sun's ambientColor (ambientLight when the scene has no sun); "SkyAndGround"
//   gives surfaces facing up ambientSkyColor and those facing down ambientGroundColor, blended between.
// - Exposure scales the lit colour; toneMapping rolls bright values off smoothly instead of clipping.
// - The colour grade (saturation, colorFilter multiplies, shadowTint lifts the dark end, vignette
//   darkens the corners) comes with a camera's screen effect (ScreenEffect), so only there.
// - The sky is drawn by cameras that clear to "Skybox": a gradient from skyGroundColor below the
//   horizon through skyHorizonColor to skyTopColor, the sun's disc (sunSize degrees across) and
//   clouds covering about cloudCover of the sky.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

enum class AmbientMode { Flat, SkyAndGround };
template <>
struct EnumNames<AmbientMode> {
    static constexpr std::array names{"Flat", "SkyAndGround"};
};

class RenderSettings : public Component, public Registered<RenderSettings> {
public:
    bool fog = false;
    glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    float fogDensity = 0.01f;
    glm::vec3 ambientLight{0.35f, 0.38f, 0.42f};
    AmbientMode ambientMode = AmbientMode::Flat;
    glm::vec3 ambientSkyColor{0.4f, 0.45f, 0.55f};
    glm::vec3 ambientGroundColor{0.3f, 0.27f, 0.22f};
    float exposure = 1;
    bool toneMapping = false;
    float saturation = 1;
    glm::vec3 colorFilter{1, 1, 1};
    glm::vec3 shadowTint{0, 0, 0};
    float vignette = 0;
    glm::vec3 skyTopColor{0.22f, 0.42f, 0.75f};
    glm::vec3 skyHorizonColor{0.7f, 0.8f, 0.9f};
    glm::vec3 skyGroundColor{0.45f, 0.42f, 0.38f};
    float sunSize = 1.5f;
    float cloudCover = 0.4f;
    glm::vec3 cloudColor{1, 1, 1};

    static RenderSettings* active();
    // What the renderer uses: the fog factor for a distance (1 = no fog).
    static float FogFactor(float distance);

    static void Describe(TypeBuilder<RenderSettings>& t);

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(); }
};
