#pragma once
// The full-screen look of the gameplay camera (contrast and grey), as scene events request it.
class IPostProcess {
public:
    virtual ~IPostProcess() = default;
    virtual void SetContrast(float endValue) = 0;
    virtual void SetNegativeContrastLerp() = 0;
    virtual void SetNegativeContrastBlink() = 0;
    virtual void SetGreyScale(float endValue) = 0;
    virtual void SetGreyScaleLerp(float endValue, float duration) = 0;
    virtual void SetGreyScaleBlink() = 0;
};
