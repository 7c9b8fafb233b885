/*
 * Sorts the device into one of three quality levels by its memory, then records the level in the
 * live profile if there is one.
 */
#include "effects/Quality.h"

#include "data/SingltonClass.h"
#include "platform/device/Device.h"

NF_REGISTER(Quality)

void Quality::Describe(TypeBuilder<Quality>& t) { t.Op("SetQuality", &Quality::SetQuality); }

void Quality::Start() {
    Device::SetVSyncCount(0);
    SetQuality();
}

void Quality::SetQuality() {
    const int mb = Device::SystemMemorySize();
    // Both limits are inclusive: 2200 MB gives level 0, 2201 to 4500 gives 1, and 4501 gives 2.
    const int level = mb <= 2200 ? 0 : mb <= 4500 ? 1 : 2;
    Device::SetQualityLevel(level);
    if (SingltonClass::Instance) SingltonClass::Instance->profileData.qualityLevel = level;
    // Exactly 4500 MB keeps whatever frame rate was set.
    if (mb != 4500) Device::SetTargetFrameRate(mb > 4500 ? 45 : 30);
}
