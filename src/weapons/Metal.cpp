#include "weapons/Metal.h"

NF_REGISTER(Metal)

void Metal::Describe(TypeBuilder<Metal>&) {}
