/*
 * Drives the contrast and greyscale of a full-screen material, either at once or through tweens.
 * Each effect exists twice: as a float on the material and as a tracked current value from which
 * tweens start. The tween setters write both together so that the next tween carries on from what
 * is on screen. Awake ties the camera's pass to the material and sets both copies to the defaults,
 * and OnDestroy puts the defaults back on the material.
 */
#include "player/PostProcessVolumeController.h"

#include "platform/anim/Tween.h"
#include "platform/render/ScreenEffect.h"

NF_REGISTER(PostProcessVolumeController)

void PostProcessVolumeController::Describe(TypeBuilder<PostProcessVolumeController>& t) {
    using P = PostProcessVolumeController;
    t.Field("PostProcessMat", &P::PostProcessMat)
        .Field("defaultContrast", &P::defaultContrast)
        .Field("defaultGreyScale", &P::defaultGreyScale)
        .Op("SetContrast", &P::SetContrast)
        .Op("SetNegativeContrastLerp", &P::SetNegativeContrastLerp)
        .Op("SetNegativeContrastBlink", &P::SetNegativeContrastBlink)
        .Op("SetGreyScale", &P::SetGreyScale)
        .Op("SetGreyScaleLerp", &P::SetGreyScaleLerp)
        .Op("SetGreyScaleBlink", &P::SetGreyScaleBlink)
        .Op("SetDefaultValues", &P::SetDefaultValues)
        .Op("SetCurrentValues", &P::SetCurrentValues)
        .Op("SetDefaultGreyScale", &P::SetDefaultGreyScale)
        .Op("SetDefaultContrast", &P::SetDefaultContrast);
}

void PostProcessVolumeController::Awake() {
    auto* pass = GetComponent<ScreenEffect>();
    if (!PostProcessMat) {
        // No material, no full-screen pass: the picture is shown as rendered.
        if (pass) pass->SetEnabled(false);
        // The operations can still be called on a disabled component, which is why the two write
        // helpers check for a missing material.
        SetEnabled(false);
        return;
    }
    // The camera's pass (a ScreenEffect beside this component) must read the material animated here.
    if (pass && pass->material.get() != PostProcessMat.get()) pass->material = PostProcessMat;
    // This call writes only the material and the next only the tracked values. Both are needed, or
    // the first tween would start from a number that differs from the picture.
    SetDefaultValues();
    SetCurrentValues();
}

// The material is a shared reference that may outlive this component, so a half-finished effect
// must not stay on it.
void PostProcessVolumeController::OnDestroy() { SetDefaultValues(); }

void PostProcessVolumeController::WriteContrast(float v) {
    if (Material* m = PostProcessMat.get()) m->SetFloat(kContrast, v);
}

void PostProcessVolumeController::WriteGreyScale(float v) {
    if (Material* m = PostProcessMat.get()) m->SetFloat(kGreyScale, v);
}

void PostProcessVolumeController::TweenContrast(float endValue, float duration, std::function<void()> done) {
    // The start is read from the tracked value, not from the material, so a new tween picks up
    // wherever the last write left off.
    auto h = Tween::To<float>(
        this, [this] { return currentContrastValue; },
        [this](float v) {
            currentContrastValue = v;
            WriteContrast(v);
        },
        endValue, duration);
    // An empty callback is not registered, which lets SetContrast and SetNegativeContrastLerp
    // leave the argument out.
    if (done) h.OnComplete(std::move(done));
}

void PostProcessVolumeController::TweenGreyScale(float endValue, float duration, std::function<void()> done) {
    auto h = Tween::To<float>(
        this, [this] { return currentGreyScaleValue; },
        [this](float v) {
            currentGreyScaleValue = v;
            WriteGreyScale(v);
        },
        endValue, duration);
    if (done) h.OnComplete(std::move(done));
}

void PostProcessVolumeController::SetGreyScale(float endValue) {
    // Takes effect at once, unlike SetContrast, which eases over two seconds. The tracked value
    // changes too, so a later fade starts from here.
    currentGreyScaleValue = endValue;
    WriteGreyScale(endValue);
}

void PostProcessVolumeController::SetGreyScaleLerp(float endValue, float duration) {
    // A second fade requested while one is running is dropped, not queued. Only this method uses
    // the flag; the blink neither checks nor sets it.
    if (isGreyScaleInProcess) return;
    // Raised before the tween is created, so that the completion callback is always the later
    // write and the flag ends up false.
    isGreyScaleInProcess = true;
    TweenGreyScale(endValue, duration, [this] { isGreyScaleInProcess = false; });
}

void PostProcessVolumeController::SetGreyScaleBlink() {
    // Rises to 1 in 0.8 seconds, then returns to the default in 1 second. The second tween starts
    // from the first one's completion, so the two never compete for the value.
    TweenGreyScale(1, 0.8f, [this] { TweenGreyScale(defaultGreyScale, 1); });
}

void PostProcessVolumeController::SetContrast(float endValue) { TweenContrast(endValue, 2); }

void PostProcessVolumeController::SetNegativeContrastLerp() { TweenContrast(-1, 2); }

void PostProcessVolumeController::SetNegativeContrastBlink() {
    // Chained like the greyscale blink but quicker: 0.7 seconds down to -1 and 0.5 back, about 1.2
    // in total.
    TweenContrast(-1, 0.7f, [this] { TweenContrast(defaultContrast, 0.5f); });
}

void PostProcessVolumeController::SetDefaultGreyScale() {
    currentGreyScaleValue = defaultGreyScale;
    WriteGreyScale(defaultGreyScale);
}

void PostProcessVolumeController::SetDefaultContrast() {
    currentContrastValue = defaultContrast;
    WriteContrast(defaultContrast);
}

// Leaves the tracked values alone, so a caller that goes on to tween should follow it with
// SetCurrentValues, as Awake does.
void PostProcessVolumeController::SetDefaultValues() {
    WriteContrast(defaultContrast);
    WriteGreyScale(defaultGreyScale);
}

void PostProcessVolumeController::SetCurrentValues() {
    currentContrastValue = defaultContrast;
    currentGreyScaleValue = defaultGreyScale;
}
