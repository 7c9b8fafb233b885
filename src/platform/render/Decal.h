#pragma once
// A mark laid on a surface: a textured quad in the object's x-y plane, its face towards -z (place
// the object with -z along the surface normal, a little off the surface), `size` metres across,
// lit like the surface under it and blended by alpha. It lives `lifetime` seconds of game time
// (0: until the cap takes it), fading out over the last `fadeTime`, and goes with the object it was
// laid on (`SetSurface`) when that is destroyed or hidden. At most limit() marks live at once: a new
// one past the cap removes the oldest, so a long fight leaves a bounded number of quads to draw.
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

class Decal : public Component, public Registered<Decal> {
public:
    std::string texture;  // asset path of an RGBA PNG
    glm::vec2 size{0.2f, 0.2f};
    glm::vec4 color{1, 1, 1, 1};
    float lifetime = 30;
    float fadeTime = 2;

    static constexpr int kDefaultLimit = 80;
    static int limit() { return limit_; }
    static void SetLimit(int limit) { limit_ = limit < 1 ? 1 : limit; }

    void SetSurface(SceneObject* surface) {
        surface_ = Ref<SceneObject>(surface);
        onSurface_ = surface != nullptr;
    }
    // The colour drawn now: alpha fades over the last `fadeTime` seconds.
    glm::vec4 currentColor() const;
    float age() const { return age_; }

    static void Describe(TypeBuilder<Decal>& t);

protected:
    void OnEnable() override;
    void OnDisable() override { Leave(); }
    void Update() override;

private:
    void Retire();
    Ref<SceneObject> surface_;
    bool onSurface_ = false;
    float age_ = 0;
    std::uint64_t born_ = 0;
    static inline int limit_ = kDefaultLimit;
    static inline std::uint64_t births_ = 0;
};
