/*
 * Puts one random tip on a label at start, and does nothing without tips or a label.
 */
#include "hud/TipsText.h"

#include <random>

#include "platform/ui/Ui.h"

NF_REGISTER(TipsText)

void TipsText::Describe(TypeBuilder<TipsText>& t) {
    t.Field("tips", &TipsText::tips).Field("tipsText", &TipsText::tipsText);
}

void TipsText::Start() {
    if (tips.empty() || !tipsText) return;
    // One generator is seeded once and shared by all instances.
    static std::mt19937 rng{std::random_device{}()};
    // Both bounds are included, so five tips give 0 to 4. An empty list would wrap size() - 1,
    // hence the return above.
    tipsText->text = tips[std::uniform_int_distribution<std::size_t>(0, tips.size() - 1)(rng)];
}
