#pragma once
// Scene-wide look: distance fog, and the ambient light used when the scene has no Light. Fog is
// exponential squared: a surface at distance d keeps exp(-(fogDensity * d)^2) of its colour.
// Put one on any object of a scene; without one there is no fog.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

class RenderSettings : public Component, public Registered<RenderSettings> {
public:
    bool fog = false;
    glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    float fogDensity = 0.01f;
    glm::vec3 ambientLight{0.35f, 0.38f, 0.42f};

    static RenderSettings* active();
    // What the renderer uses: the fog factor for a distance (1 = no fog).
    static float FogFactor(float distance);

    static void Describe(TypeBuilder<RenderSettings>& t);

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(); }
};
