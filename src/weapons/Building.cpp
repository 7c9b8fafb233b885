/*
 * Registers Building, whose behaviour is defined in the class itself and HitSurface.
 */
#include "weapons/Building.h"

#include "platform/core/Reflect.h"

NF_REGISTER(Building)
