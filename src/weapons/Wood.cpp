#include "weapons/Wood.h"

NF_REGISTER(Wood)

void Wood::Describe(TypeBuilder<Wood>&) {}
