#include "weapons/Building.h"

NF_REGISTER(Building)

void Building::Describe(TypeBuilder<Building>&) {}
