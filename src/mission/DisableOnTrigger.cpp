/*
 * Registers the self-hiding volume, whose own behaviour sits inline in its header.
 */
#include "mission/DisableOnTrigger.h"

NF_REGISTER(DisableOnTrigger)
