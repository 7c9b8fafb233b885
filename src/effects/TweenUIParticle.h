#pragma once
// A burst of reward images that fly from where they were made up to the top of the screen, fading,
// one after another; the burst removes itself when done (or when switched off).
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Image;

class TweenUIParticle : public Component {
public:
    static constexpr float kFlight = 2, kFade = 1, kStagger = 0.1f, kLinger = 2;
    std::vector<Ref<Image>> particles;

    void Launch();

    static void Describe(TypeBuilder<TweenUIParticle>& t);

protected:
    void OnDisable() override;

private:
    Routine Fly();
};
