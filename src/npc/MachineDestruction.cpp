/*
 * Runs the shared wreck start-up first, then breaks without awaiting a collision.
 */
#include "npc/MachineDestruction.h"

NF_REGISTER(MachineDestruction)

void MachineDestruction::Start() {
    FallingWreck::Start();
    if (groundCollision) Break();
}
