/*
 * Registers the three scale values that LateUpdate writes back each frame.
 */
#include "effects/ConstantSize.h"

NF_REGISTER(ConstantSize)

void ConstantSize::Describe(TypeBuilder<ConstantSize>& t) {
    t.Field("scale_x", &ConstantSize::scale_x).Field("scale_y", &ConstantSize::scale_y).Field("scale_z", &ConstantSize::scale_z);
}
