/*
 * Loops through a fixed table of animator states; one round takes 2 + 7 + 3 = 12 s.
 */
#include "effects/Animate.h"

#include "platform/anim/Animation.h"

NF_REGISTER(Animate)

void Animate::Describe(TypeBuilder<Animate>& t) { t.Field("animator", &Animate::animator); }

Routine Animate::Cycle() {
    struct Step {
        const char* state;
        float seconds;
    };
    static constexpr Step kSteps[] = {{"Fire", 2}, {"Reload", 7}, {"Run", 3}};
    for (;;)
        for (const Step& s : kSteps) {
            // Looked up again at each step, since the animator may have gone during the wait.
            Animator* a = animator ? animator.get() : GetComponentInChildren<Animator>();
            if (a) a->Play(s.state);
            co_await WaitForSeconds(s.seconds);
        }
}
