#pragma once
// Which entry of a corpse's list of death clips plays: any but the last, chosen at random (the only
// one when there is one). Shared by the death animation and the death cry.
#include <cstddef>

class DeathPick {
public:
    // -1 for an empty list.
    static int Index(std::size_t count);
};
