#pragma once
// Sends a camera's picture through a screen material before it reaches the screen. Put it on the
// camera's object. The effect reads the material's floats:
//   "_Grayscale": 0 keeps the colours, 1 is fully grey;
//   "_Contract":  contrast around mid-grey, 1 unchanged (1.15 the game's normal look), -1 a negative.
// The scene's colour grade (RenderSettings) comes with it. All of it is one colour map (and a
// vignette), so the renderer applies it as the camera's surfaces, sky and background are shaded
// instead of in a full-screen pass. Without a material, or disabled, the picture is shown unchanged.
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

class ScreenEffect : public Component {
public:
    AssetRef<Material> material;

    struct Params {
        float grayscale = 0;
        float contrast = 1;
        float saturation = 1;
        glm::vec3 colorFilter{1};
        glm::vec3 shadowTint{0};
        float vignette = 0;
        bool active = false;
        // All of the colour work above as one affine map of linear RGB (the fourth column is the
        // offset): filter, saturation, lifted shadows, then grey and contrast, in that order.
        glm::mat4 ColorTransform() const;
    };
    // What the pass applies for `camera`'s object this frame.
    static Params For(const Component& camera);

    static void Describe(TypeBuilder<ScreenEffect>& t);
};
