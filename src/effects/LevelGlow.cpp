/*
 * Starts up to four shrinking tweens 0.2 s apart, then rests for 1 s, so a round takes 1.8 s.
 */
#include "effects/LevelGlow.h"

#include "platform/anim/Tween.h"

NF_REGISTER(LevelGlow)

void LevelGlow::Describe(TypeBuilder<LevelGlow>& t) { t.Field("glows", &LevelGlow::glows); }

Routine LevelGlow::Pulse() {
    constexpr float kDurations[] = {1.4f, 1.2f, 1.0f, 0.8f};
    for (;;) {
        for (int k = 0; k < 4; ++k) {
            co_await WaitForSeconds(0.2f);
            // Checked after the wait, so a missing glow still keeps its beat in the rhythm.
            if (k >= static_cast<int>(glows.size()) || !glows[k]) continue;
            Transform& t = glows[k]->transform();
            t.SetLocalScale(glm::vec3(1));
            Tween::Scale(t, 0.0f, kDurations[k]);
        }
        co_await WaitForSeconds(1);
    }
}
