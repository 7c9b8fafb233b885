#pragma once
// Lets an animator run for a moment before handing back to a still image: `startDelay` seconds after
// each enable the animator runs, 0.7 s later the image is back on and the animator off.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;
class Image;

class AnimTime : public Component {
public:
    Ref<Animator> animator;
    Ref<Image> image;
    float startDelay = 0;
    static void Describe(TypeBuilder<AnimTime>& t);

protected:
    void OnEnable() override { StartRoutine(Run()); }
    void OnDisable() override;

private:
    Routine Run();
};
