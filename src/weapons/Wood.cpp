/*
 * Registers the Wood surface type; its one override is in the header.
 */
#include "weapons/Wood.h"

#include "platform/core/Reflect.h"

NF_REGISTER(Wood)
