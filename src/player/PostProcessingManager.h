/*
 * Declares the component that passes look requests on to the IPostProcess beside mainCamera, which
 * stays a forward declaration here.
 */
#pragma once
// Lets scene events reach the gameplay camera's full-screen look.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class IPostProcess;

class PostProcessingManager : public Component {
public:
    Ref<SceneObject> mainCamera;

    void SetCamera(SceneObject* cam);
    void SetGreyScale(float endValue);
    void SetGreyScaleLerp(float endValue);
    void SetGreyScaleBlink();
    void SetNormalContrast(float endValue);
    void SetNegativeContrast();
    void SetNegativeContrastBlink();

    static void Describe(TypeBuilder<PostProcessingManager>& t);

private:
    // Null when there is nothing to forward to; looked up per call, never stored.
    IPostProcess* Target() const;
};
