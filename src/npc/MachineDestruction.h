#pragma once
// A machine's wreck: falls and spins like any wreck; with `groundCollision` it breaks at once.
#include "npc/FallingWreck.h"

class MachineDestruction : public FallingWreck {
protected:
    void Start() override;
};
