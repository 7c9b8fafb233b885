/*
 * Flashes a tinted full-screen image and fades it out. Show sets the flash level and the hold;
 * Update runs the hold down, then the fade, and each of these steps ends in Refresh, which turns
 * the current amount into the image's alpha. The image is built once, by Start or by an earlier
 * Show.
 */
#include "kits/KitBloodOverlay.h"

#include <algorithm>

#include "kits/Kits.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

NF_REGISTER(BloodOverlay)

namespace {
void ClearMinimum() { BloodOverlay::minimumAmount = 0; }
}  // namespace
NF_ON_ENGINE_RESET(ClearMinimum)

void BloodOverlay::Describe(TypeBuilder<BloodOverlay>& t) {
    t.Field("color", &BloodOverlay::color)
        .Field("holdTime", &BloodOverlay::holdTime)
        .Field("fadeTime", &BloodOverlay::fadeTime)
        .Field("sortingOrder", &BloodOverlay::sortingOrder)
        .Field("updateRealTime", &BloodOverlay::updateRealTime)
        .Field("sprite", &BloodOverlay::sprite)
        .Field("canvas", &BloodOverlay::canvas)
        .Op("Show", &BloodOverlay::Show)
        .Op("Hide", &BloodOverlay::Hide);
}

void BloodOverlay::SetMinimumAmount(float amount) {
    minimumAmount = std::clamp(amount, 0.f, 1.f);
}

float BloodOverlay::amount() const {
    // The clamp is repeated here because minimumAmount is public and can be set without
    // SetMinimumAmount.
    return std::max(flash_, std::clamp(minimumAmount, 0.f, 1.f));
}

void BloodOverlay::Show(float intensity) {
    if (!isActiveAndEnabled()) return;
    EnsureBuilt();
    intensity = std::clamp(intensity, 0.f, 1.f);
    // After a flash of 0.8 has faded to 0.4, Show(0.5) lifts it to 0.5 and the new fade starts
    // from there.
    if (intensity >= flash_) flash_ = peak_ = intensity;
    hold_ = holdTime;
    Refresh();
}

void BloodOverlay::Hide() {
    flash_ = peak_ = hold_ = 0;
    Refresh();
}

void BloodOverlay::Start() {
    EnsureBuilt();
}

void BloodOverlay::OnEnable() {
    if (SceneObject* m = made_.get()) m->SetActive(true);
    Refresh();
}

void BloodOverlay::OnDisable() {
    flash_ = peak_ = hold_ = 0;
    if (SceneObject* m = made_.get()) m->SetActive(false);
}

void BloodOverlay::OnDestroy() {
    if (SceneObject* m = made_.get()) Destroy(m);
}

void BloodOverlay::Update() {
    float dt = updateRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (hold_ > 0) {
        // Time left over from the hold goes into the fade: with 0.05 s held and a 0.08 s frame,
        // 0.03 s fades.
        float used = std::min(hold_, dt);
        hold_ -= used;
        dt -= used;
    }
    // The slope uses peak_, so any flash fades linearly to zero in fadeTime.
    if (hold_ <= 0 && flash_ > 0 && dt > 0)
        flash_ = fadeTime > 0 ? std::max(0.f, flash_ - peak_ * dt / fadeTime) : 0.f;
    Refresh();
}

void BloodOverlay::EnsureBuilt() {
    if (made_) return;
    Kits::Built b = Kits::MakeRoot(*this, canvas.get(), "BloodOverlay", sortingOrder);
    made_ = b.made;
    Image* img = b.root->AddComponent<Image>();
    img->raycastTarget = false;  // never in the way of the touch controls
    img->sprite.asset = sprite ? sprite.asset : Kits::VignetteSprite();
    image_ = img;
    if (!isActiveAndEnabled()) b.made->SetActive(false);
    Refresh();
}

void BloodOverlay::Refresh() {
    Image* img = image_.get();
    if (!img) return;
    float a = amount();
    img->color = glm::vec4(glm::vec3(color), color.a * a);
    // Nothing to draw at zero: keep the full-screen quad out of the frame.
    if (img->enabled() != (a > 0)) img->SetEnabled(a > 0);
}
