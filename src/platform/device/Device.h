#pragma once
// Device and application services. Static functions; main thread only.
// Headless runs get fixed, settable values (deterministic runs and tests); the window backend installs
// the real ones when the window opens (memory from /proc/meminfo, network interfaces, pointer lock...).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Events.h"

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

// What differs between a real device and a headless run. Unset state stays in Device itself.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual int SystemMemorySize() = 0;  // MB
    virtual RuntimePlatform platform() = 0;
    virtual NetworkReachability internetReachability() = 0;
    virtual void ApplyCursor(bool locked, bool visible) = 0;
    virtual void ApplyVSync(int count) = 0;
    // The program OpenURL starts with the address as its one argument; empty: none (nothing is started).
    virtual std::string urlOpener() = 0;
};

class Device {
public:
    // ---- memory, platform, network ----
    static int SystemMemorySize();
    static RuntimePlatform platform();
    static std::string platformName();  // "LinuxPlayer", "Android", ...
    static NetworkReachability internetReachability();
    // Raised when the system reports memory pressure (window backend), or by tests.
    static inline Notification<> lowMemory;

    // ---- quality, frame pacing ----
    static const std::vector<std::string>& qualityNames();  // "Low", "Medium", "High"
    static int GetQualityLevel() { return quality_; }
    static void SetQualityLevel(int level);  // clamped to the names
    static int vSyncCount() { return vSync_; }
    static void SetVSyncCount(int count);  // 0, 1 or 2
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? -1 : fps; }
    // Seconds a frame should last for the target rate; 0 when the rate is not capped (-1).
    static double targetFrameInterval() { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int value) { sleepTimeout_ = value; }
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    // ---- screen (pixels); the window keeps it in step, headless it is 1280x720 unless set ----
    static int screenWidth() { return screenWidth_; }
    static int screenHeight() { return screenHeight_; }
    static void SetScreenSize(int width, int height);  // also tells Input

    // ---- pointer ----
    static bool cursorLocked() { return cursorLocked_; }
    static bool cursorVisible() { return cursorVisible_; }
    static void SetCursorLocked(bool locked);
    static void SetCursorVisible(bool visible);

    // ---- application ----
    // Opens an http:// or https:// address with the desktop's opener. Anything else (other schemes,
    // spaces, control characters) is refused and logged. The program is started directly with the
    // address as its only argument, never through a shell. False when refused or the start failed.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableURL(const std::string& url);
    static const std::string& lastOpenedURL() { return lastURL_; }
    static void Quit();

    // ---- backends and tests ----
    static void SetBackend(std::unique_ptr<DeviceBackend> backend);  // null: the headless one
    static DeviceBackend& backend();
    // Headless values (ignored while a real backend is installed).
    static void SetHeadlessMemory(int mb);
    static void SetHeadlessReachability(NetworkReachability r);
    static void SetHeadlessPlatform(RuntimePlatform p);
    // Program for OpenURL in headless runs (tests point it at a recorder); empty: start nothing.
    static void SetHeadlessUrlOpener(const std::string& program);
    // Back to the start-up state: headless backend and values, quality 1, vsync 1, no frame cap.
    static void Reset();

    // Linux helpers, public for tests: MemTotal of a meminfo text in MB (0 when absent), and the
    // reachability the machine's network interfaces give: any non-loopback interface that is up,
    // running and has an address; mobile data links (wwan, rmnet, ppp, ccmni) count as the carrier.
    struct NetInterface {
        std::string name;
        bool up = false, running = false, loopback = false, hasAddress = false;
    };
    static int ParseMemInfoMB(const std::string& text);
    static NetworkReachability ClassifyInterfaces(const std::vector<NetInterface>& interfaces);
    static NetworkReachability ProbeInterfaces();

private:
    static inline int quality_ = 1;
    static inline int vSync_ = 1;
    static inline int targetFrameRate_ = -1;
    static inline int sleepTimeout_ = kSystemSetting;
    static inline int screenWidth_ = 1280, screenHeight_ = 720;
    static inline bool cursorLocked_ = false, cursorVisible_ = true;
    static inline std::string lastURL_;
};
