#pragma once
// The gameplay camera's full-screen look: contrast ("_Contract") and grey ("_Grayscale") of the one
// material the camera's picture passes through, animated for dramatic moments. The material is a
// shared asset, so the defaults are written back when the component goes away.
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "player/IPostProcess.h"

class PostProcessVolumeController : public Component, public IPostProcess {
public:
    AssetRef<Material> PostProcessMat;
    float defaultContrast = 1.15f;
    float defaultGreyScale = 0;
    float currentContrastValue = 1.15f;
    float currentGreyScaleValue = 0;
    bool isGreyScaleInProcess = false;

    static constexpr const char* kContrast = "_Contract";
    static constexpr const char* kGreyScale = "_Grayscale";

    void SetContrast(float endValue) override;
    void SetNegativeContrastLerp() override;
    void SetNegativeContrastBlink() override;
    void SetGreyScale(float endValue) override;
    void SetGreyScaleLerp(float endValue, float duration) override;
    void SetGreyScaleBlink() override;

    void SetDefaultValues();
    void SetCurrentValues();
    void SetDefaultGreyScale();
    void SetDefaultContrast();

    static void Describe(TypeBuilder<PostProcessVolumeController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void WriteContrast(float v);
    void WriteGreyScale(float v);
    void TweenContrast(float endValue, float duration, std::function<void()> done = {});
    void TweenGreyScale(float endValue, float duration, std::function<void()> done = {});
};
