/*
 * Moves a carousel of offers along on a timer or whenever Change is called. Change slides the
 * current offer out and the next one in, and parks the offer that left on the call before.
 */
#include "effects/OffersChangeSprite.h"

#include "platform/anim/Tween.h"
#include "platform/audio/Audio.h"

NF_REGISTER(OffersChangeSprite)

void OffersChangeSprite::Describe(TypeBuilder<OffersChangeSprite>& t) {
    t.Field("offers", &OffersChangeSprite::offers)
        .Field("offerChangeSound", &OffersChangeSprite::offerChangeSound)
        .State("current", &OffersChangeSprite::current)
        .Op("Change", &OffersChangeSprite::Change);
}

Routine OffersChangeSprite::Cycle() {
    while (true) {
        co_await WaitForSeconds(kEvery);
        Change();
    }
}

void OffersChangeSprite::Change() {
    const int n = static_cast<int>(offers.size());
    if (n == 0) return;
    if (AudioSource* s = offerChangeSound.get()) s->Play();
    auto at = [this](int i) -> SceneObject* { return offers[static_cast<std::size_t>(i)].get(); };
    // Brings any stored index into range, negatives included: with 3 offers, -1 gives (-1 + 3) % 3
    // = 2.
    current = (current % n + n) % n;
    // Parking waits for the following change so as not to cut into the slide out.
    if (previous_ >= 0 && previous_ < n && previous_ != current)
        if (SceneObject* o = at(previous_)) o->transform().SetLocalPosition(kParked);
    const int next = (current + 1) % n;
    if (SceneObject* o = at(current)) Tween::LocalMove(o->transform(), kGone, kSlide);
    if (SceneObject* o = at(next)) Tween::LocalMove(o->transform(), kShown, kSlide);
    previous_ = current;
    current = next;
}
