#pragma once
// A full-screen blood overlay (see Kits.h for where it builds its UI). Show(intensity) flashes it:
// the overlay's alpha jumps to the intensity, holds for holdTime, then fades out over fadeTime. The
// shared minimumAmount (lasting wounds, say) is the least alpha every overlay shows while enabled.
// Switching the component off hides the overlay and drops the flash.
#include <glm/glm.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSprite.h"

class Canvas;
class Image;

class BloodOverlay : public Component {
public:
    glm::vec4 color{0.6f, 0.f, 0.f, 1.f};  // alpha scales the whole overlay
    float holdTime = 0.2f;
    float fadeTime = 1;
    int sortingOrder = 50;
    bool updateRealTime = true;
    AssetRef<Sprite> sprite;  // a splatter picture; none: a generated red vignette
    Ref<Canvas> canvas;       // draw under this canvas; none: see Kits.h

    // Shared by every overlay, clamped to 0..1.
    static inline float minimumAmount = 0;
    static void SetMinimumAmount(float amount);

    // Flashes at `intensity` (0..1); a weaker flash during a stronger one only restarts the hold.
    void Show(float intensity);
    // Drops the flash at once (the shared minimum still shows).
    void Hide();
    // The alpha shown now, before `color`'s own alpha.
    float amount() const;
    Image* image() const { return image_.get(); }

    static void Describe(TypeBuilder<BloodOverlay>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureBuilt();
    void Refresh();
    Ref<SceneObject> made_;
    Ref<Image> image_;
    float flash_ = 0;  // current flash alpha
    float peak_ = 0;   // alpha the fade starts from
    float hold_ = 0;   // hold time left
};
