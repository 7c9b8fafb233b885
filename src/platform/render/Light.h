#pragma once
// A light. Directional: it shines along its transform's forward axis; the first enabled one is the
// sun. Surfaces get
//   albedo * (ambient + color * intensity * max(0, dot(normal, -direction)) * shadow) + emission,
// then distance fog (RenderSettings, which also says where the ambient comes from). With `shadows`
// the sun casts a shadow map over the area around the main camera; `shadowStrength` is how dark
// its shadows are (1: only ambient left).
// Point: it shines from its position out to `range`, fading smoothly to nothing there. With a
// `fadeTime` it dims from full to nothing over that many seconds after it is switched on, for
// muzzle flashes and blasts. With a `flicker` (0 to 1) its intensity wavers by up to that share,
// about `flickerRate` times a second, as a flame's does. The few nearest the main camera are used.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

enum class LightType { Directional, Point };
template <>
struct EnumNames<LightType> {
    static constexpr std::array names{"Directional", "Point"};
};
enum class LightShadows { None, Soft };
template <>
struct EnumNames<LightShadows> {
    static constexpr std::array names{"None", "Soft"};
};

class Light : public Component, public Registered<Light> {
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1, 0.96f, 0.9f};
    float intensity = 1;
    glm::vec3 ambientColor{0.35f, 0.38f, 0.42f};
    float range = 10;
    float fadeTime = 0;
    float flicker = 0;
    float flickerRate = 8;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 0.85f;

    glm::vec3 direction() const { return transform().forward(); }
    // Intensity now, after any fade.
    float currentIntensity() const;
    // The sun the renderer uses this frame; null when there is none.
    static Light* active();

    static void Describe(TypeBuilder<Light>& t);

protected:
    void OnEnable() override;
    void OnDisable() override { Leave(); }

private:
    double enabledAt_ = 0;
};
