/*
 * Registers the rank row record and names its widget references for reading and writing as data.
 */
#include "data/RankButton.h"

NF_REGISTER(RankButton)

void RankButton::Describe(TypeBuilder<RankButton>& t) {
    t.Field("rankImage", &RankButton::rankImage)
        .Field("rankName", &RankButton::rankName)
        .Field("requiredTarget", &RankButton::requiredTarget)
        .Field("fillbar", &RankButton::fillbar);
}
