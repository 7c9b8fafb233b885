/*
 * Registers the metal surface; the shot handling is inherited from HitSurface.
 */
#include "weapons/Metal.h"

#include "platform/core/Reflect.h"

NF_REGISTER(Metal)
