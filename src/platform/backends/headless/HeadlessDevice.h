#pragma once
// Fixed device values for headless runs: the same answers on every machine, so runs stay deterministic.
#include "platform/device/Device.h"

class HeadlessDevice final : public DeviceBackend {
public:
    static constexpr int kDefaultMemoryMB = 4096;
    int memoryMB = kDefaultMemoryMB;
    RuntimePlatform kind = RuntimePlatform::LinuxPlayer;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    std::string opener;  // no desktop headless: nothing is opened unless a test names a program

    int SystemMemorySize() override { return memoryMB; }
    RuntimePlatform platform() override { return kind; }
    NetworkReachability internetReachability() override { return reachability; }
    void ApplyCursor(bool, bool) override {}
    void ApplyVSync(int) override {}
    std::string urlOpener() override { return opener; }
};
