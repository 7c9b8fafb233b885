/*
 * Subscribes on creation and answers each warning by dropping its sprites before unloading unused
 * assets.
 */
#include "effects/LowMemoryTrigger.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

NF_REGISTER(LowMemoryTrigger)

void LowMemoryTrigger::Describe(TypeBuilder<LowMemoryTrigger>& t) {
    t.Field("textures", &LowMemoryTrigger::textures).Op("OnLowMemory", &LowMemoryTrigger::OnLowMemory);
}

void LowMemoryTrigger::Awake() {
    Device::lowMemory.Subscribe(this, [this] { OnLowMemory(); });
}

void LowMemoryTrigger::OnLowMemory() {
    // Cleared first, so these references no longer count as a use when the unload runs.
    textures.clear();
    const int dropped = Assets::UnloadUnused();
    Log::Info("Low memory: " + std::to_string(dropped) + " unused assets unloaded");
}
