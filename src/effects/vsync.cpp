/*
 * Shows the count as it stood when Start ran; a later change does not reach the label.
 */
#include "effects/vsync.h"

#include "platform/device/Device.h"
#include "platform/ui/Ui.h"

NF_REGISTER(vsync)

void vsync::Describe(TypeBuilder<vsync>& t) { t.Field("text", &vsync::text); }

void vsync::Start() {
    Text* label = text ? text.get() : GetComponent<Text>();
    if (label) label->text = "vSyncCount is " + std::to_string(Device::vSyncCount());
}
