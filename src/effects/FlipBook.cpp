/*
 * Steps an index through the images, wrapping or bouncing as the subclass's flag says.
 */
#include "effects/FlipBook.h"

NF_REGISTER(FlipBook)
NF_REGISTER(SmokeImages)
NF_REGISTER(FreeGiftCoins)

void FlipBook::Describe(TypeBuilder<FlipBook>& b) { b.Field("images", &FlipBook::images).Field("t", &FlipBook::t); }

void FlipBook::Show(int index) {
    for (int k = 0; k < static_cast<int>(images.size()); ++k)
        if (images[k]) images[k]->SetActive(k == index);
}

Routine FlipBook::Flip() {
    const int n = static_cast<int>(images.size());
    if (n == 0) co_return;
    int at = 0, step = 1;
    for (;;) {
        Show(at);
        co_await WaitForSeconds(t);
        // A lone image has nowhere to go: a bounce would step to -1.
        if (n == 1) continue;
        // Turns before stepping, so 3 images run 0, 1, 2, 1, 0.
        if (pingPong_ && (at + step < 0 || at + step >= n)) step = -step;
        at = pingPong_ ? at + step : (at + 1) % n;
    }
}
