#pragma once
// Fades its image in or out (alpha to 1 or 0), over 4 s unless told otherwise.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Image;

class Fader : public Component {
public:
    Ref<Image> image;
    void FadeIn() { FadeTo(1, 4); }
    void FadeOut() { FadeTo(0, 4); }
    void FadeInOver(float seconds) { FadeTo(1, seconds); }
    void FadeOutOver(float seconds) { FadeTo(0, seconds); }
    static void Describe(TypeBuilder<Fader>& t);

private:
    void FadeTo(float alpha, float seconds);
};
