#include "damage/DeathPick.h"
#include "platform/core/RandomStream.h"

#include <random>

int DeathPick::Index(std::size_t count) {
    if (count == 0) return -1;
    if (count == 1) return 0;
    // The fixed seed starts the same sequence in each run. Both bounds are inclusive: 4 entries
    // give 0 to 2.
    static RandomStream rng(20270301u);
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 2)(rng.engine());
}
