#pragma once
// A camera renders the layers in its culling mask into its viewport rectangle; cameras draw in
// ascending `depth`. Screen points are pixels from the top-left of the screen with y growing
// downward (the same axes as Input::mousePosition and the UI); viewport points are the same axes
// normalised to the camera's rectangle, (0, 0) top-left, (1, 1) bottom-right. The z of a screen or
// viewport point is the distance in front of the camera along its forward axis. The math needs only
// the screen size (Device::screenWidth/Height), so it works headless too.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Frustum {
    glm::vec4 planes[6];  // normalised, inside where dot(n, p) + d >= 0
    static Frustum From(const glm::mat4& viewProjection);
    bool SphereVisible(const glm::vec3& center, float radius) const;
};

// Skybox: the scene's sky (RenderSettings) behind everything, drawn where nothing else is.
enum class CameraClearFlags { SolidColor, Depth, Nothing, Skybox };
template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array names{"SolidColor", "Depth", "Nothing", "Skybox"};
};

class Camera : public Component, public Registered<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    glm::vec4 rect{0, 0, 1, 1};  // x, y (from the top-left), width, height; fractions of the screen
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, world units

    // The enabled camera tagged "MainCamera", else the first enabled one; null when there is none.
    static Camera* main();
    // Enabled cameras in ascending depth (ties keep the order they were enabled in).
    static std::vector<Camera*> allCameras();

    // Pixels of the screen this camera draws into: x, y from the top-left, width, height.
    glm::vec4 pixelRect() const;
    float pixelWidth() const { return pixelRect().z; }
    float pixelHeight() const { return pixelRect().w; }
    float aspect() const;
    bool RendersLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    glm::mat4 worldToCameraMatrix() const;  // left-handed view space: x right, y up, z forward
    glm::mat4 projectionMatrix() const;     // to clip space, depth -1..1
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Rays start on the near plane and point away from the camera.
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const { return ViewportPointToRay(glm::vec3(viewport, 0)); }
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0)); }
    // Whether a sphere can be seen (frustum test).
    bool SphereVisible(const glm::vec3& center, float radius) const;

    static void Describe(TypeBuilder<Camera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 ViewportToCameraDirection(const glm::vec2& viewport) const;  // camera space, z = 1
    std::uint64_t enableOrder_ = 0;
};
