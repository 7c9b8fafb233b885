#pragma once
// Device services of a real machine: /proc/meminfo, the network interfaces, SDL's pointer modes.
#include "platform/device/Device.h"

class SdlDevice final : public DeviceBackend {
public:
    int SystemMemorySize() override;
    RuntimePlatform platform() override;
    NetworkReachability internetReachability() override { return Device::ProbeInterfaces(); }
    void ApplyCursor(bool locked, bool visible) override;
    void ApplyVSync(int count) override;
    std::string urlOpener() override { return "xdg-open"; }
};
