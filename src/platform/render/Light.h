#pragma once
// A directional light: it shines along its transform's forward axis. Surfaces get
//   albedo * (ambientColor + color * intensity * max(0, dot(normal, -direction))) + emission,
// then distance fog (RenderSettings). The first enabled light is the one used.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

class Light : public Component, public Registered<Light> {
public:
    glm::vec3 color{1, 0.96f, 0.9f};
    float intensity = 1;
    glm::vec3 ambientColor{0.35f, 0.38f, 0.42f};

    glm::vec3 direction() const { return transform().forward(); }
    // The light the renderer uses this frame; null when there is none.
    static Light* active();

    static void Describe(TypeBuilder<Light>& t);

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(); }
};
