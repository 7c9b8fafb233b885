/*
 * Launches the images one by one, each with a move and a fade of its own, then destroys the whole
 * object. The waits run on real time, so a slowed or stopped game clock does not hold the burst
 * up.
 */
#include "effects/TweenUIParticle.h"

#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(TweenUIParticle)

void TweenUIParticle::Describe(TypeBuilder<TweenUIParticle>& t) {
    t.Field("particles", &TweenUIParticle::particles).Op("Launch", &TweenUIParticle::Launch);
}

void TweenUIParticle::Launch() { StartRoutine(Fly()); }

// Screen-space UI sits in pixels from the top-left corner, so the top of the screen is y 0.
Routine TweenUIParticle::Fly() {
    for (auto& ref : particles) {
        if (Image* img = ref.get()) {
            Transform& t = img->transform();
            glm::vec3 p = t.position();
            Tween::Move(t, {p.x, 0, p.z}, kFlight).SetEase(Ease::InQuad).SetUpdate(true);
            // The fade waits 2 - 1 = 1 s, so it fills the second half of the flight and both end
            // together.
            Tween::Float(img, img->color.a, 0, kFade, [img](float a) { img->color.a = a; })
                .SetDelay(kFlight - kFade)
                .SetUpdate(true);
        }
        co_await WaitForSecondsRealtime(kStagger);
    }
    // The last image has 0.1 + 2 = 2.1 s from its launch, just longer than its 2 s flight.
    co_await WaitForSecondsRealtime(kLinger);
    Destroy(&gameObject());
}

void TweenUIParticle::OnDisable() { Destroy(&gameObject()); }
