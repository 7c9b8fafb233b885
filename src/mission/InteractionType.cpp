/*
 * Registers the component and describes its one field, interactType, for reflection.
 */
#include "mission/InteractionType.h"

NF_REGISTER(InteractionType)

void InteractionType::Describe(TypeBuilder<InteractionType>& t) {
    t.Field("interactType", &InteractionType::interactType);
}
