/*
 * Answers memory, platform and network queries and applies cursor, vsync and URL requests through
 * one current backend, falling back to a headless one when none is installed. The settings live in
 * Device and are pushed to the backend, so a newly installed one is told the cursor and vsync
 * state at once. Opening an address takes two steps: a strict check of the text, then a detached
 * process start that reports whether the program really ran. The Linux probes turn meminfo text
 * and interface lists into plain values.
 */
#include "platform/device/Device.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backends/headless/HeadlessDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {
HeadlessDevice& Headless() {
    static HeadlessDevice device;
    return device;
}
// A null pointer here means the headless device is in use; backend() tests for it on each call.
std::unique_ptr<DeviceBackend>& Installed() {
    static std::unique_ptr<DeviceBackend> backend;
    return backend;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Only the characters an address may carry; everything else (spaces, quotes, backslashes, backticks,
// braces, control and non-ASCII bytes) is refused, because the opener itself may be a script.
bool IsUrlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    // strchr also finds the terminating zero of its string, so a zero byte would pass without the
    // second test.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != 0;
}

// Starts `program url` detached (double fork, so no zombie is left). A close-on-exec pipe tells the
// parent whether the exec itself worked.
bool Spawn(const std::string& program, const std::string& url) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // The argument buffers are built before the fork, so the code that runs between fork and exec
    // has nothing left to allocate.
    std::vector<char> prog(program.begin(), program.end()), arg(url.begin(), url.end());
    prog.push_back('\0');
    arg.push_back('\0');
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        if (setsid() < 0) _exit(127);
        pid_t grandchild = fork();
        // The middle process exits at once, which orphans the opener so that this program need not
        // wait for it. The exit code tells the parent whether the second fork worked.
        if (grandchild != 0) _exit(grandchild < 0 ? 127 : 0);
        execvp(argv[0], argv);
        int err = errno;
        ssize_t w = write(fds[1], &err, sizeof err);
        (void)w;
        _exit(127);
    }
    // The parent must drop its own write end first, or the read below would never see end of file.
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(fds[0]);
    // A successful exec closes the last write end, so the read gives 0 bytes; a failed one sends
    // its errno and n is positive. A failed second fork also gives 0 bytes, which is why the exit
    // status counts too.
    bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return forked && n == 0;
}
}  // namespace

DeviceBackend& Device::backend() {
    auto& b = Installed();
    return b ? *b : static_cast<DeviceBackend&>(Headless());
}
void Device::SetBackend(std::unique_ptr<DeviceBackend> b) {
    Installed() = std::move(b);
    backend().ApplyCursor(cursorLocked_, cursorVisible_);
    backend().ApplyVSync(vSync_);
}

int Device::SystemMemorySize() { return backend().SystemMemorySize(); }
RuntimePlatform Device::platform() { return backend().platform(); }
NetworkReachability Device::internetReachability() { return backend().internetReachability(); }

std::string Device::platformName() {
    switch (platform()) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    return "LinuxPlayer";
}

const std::vector<std::string>& Device::qualityNames() {
    static const std::vector<std::string> names = {"Low", "Medium", "High"};
    return names;
}
void Device::SetQualityLevel(int level) {
    int top = static_cast<int>(qualityNames().size()) - 1;
    // With three names the range is 0..2, so -1 becomes 0 and 7 becomes 2.
    quality_ = level < 0 ? 0 : level > top ? top : level;
}
void Device::SetVSyncCount(int count) {
    vSync_ = count < 0 ? 0 : count > 2 ? 2 : count;
    backend().ApplyVSync(vSync_);
}

void Device::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
    Input::SetScreenSize(screenWidth_, screenHeight_);
}

void Device::SetCursorLocked(bool locked) {
    cursorLocked_ = locked;
    backend().ApplyCursor(cursorLocked_, cursorVisible_);
}
void Device::SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
    backend().ApplyCursor(cursorLocked_, cursorVisible_);
}

bool Device::IsOpenableURL(const std::string& url) {
    std::size_t start;
    if (StartsWithNoCase(url, "http://")) start = 7;
    else if (StartsWithNoCase(url, "https://")) start = 8;
    else return false;
    if (url.size() <= start || url[start] == '/' || url.size() > 4096) return false;
    for (char c : url)
        if (!IsUrlChar(static_cast<unsigned char>(c))) return false;
    return true;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Error("Refused to open a web address that is not http or https");
        return false;
    }
    std::string program = backend().urlOpener();
    // Recorded before the start is tried, so an accepted address is kept even if the program then
    // fails to run. A refused one leaves the previous value.
    lastURL_ = url;
    if (program.empty()) {
        Log::Info("Open URL " + url);
        return true;
    }
    if (!Spawn(program, url)) {
        Log::Error("Cannot start " + program + " to open " + url);
        return false;
    }
    return true;
}

void Device::Quit() { Engine::Quit(); }

// The setters write to the headless object even while another backend is installed; the values
// show once that one is removed, unless Reset() comes first.
void Device::SetHeadlessMemory(int mb) { Headless().memoryMB = mb; }
void Device::SetHeadlessReachability(NetworkReachability r) { Headless().reachability = r; }
void Device::SetHeadlessPlatform(RuntimePlatform p) { Headless().kind = p; }
void Device::SetHeadlessUrlOpener(const std::string& program) { Headless().opener = program; }

void Device::Reset() {
    Installed().reset();
    Headless() = HeadlessDevice();
    quality_ = 1;
    vSync_ = 1;
    targetFrameRate_ = -1;
    sleepTimeout_ = kSystemSetting;
    cursorLocked_ = false;
    cursorVisible_ = true;
    lastURL_.clear();
    lowMemory.Clear();
    // Goes through the setter rather than the fields so that Input gets the default size as well.
    SetScreenSize(1280, 720);
}

int Device::ParseMemInfoMB(const std::string& text) {
    std::istringstream in(text);
    std::string key;
    long long kb = 0;
    std::string line;
    while (std::getline(in, line)) {
        // A fresh stream for each line keeps a line without a number from failing the ones after
        // it. "MemTotal: 16384000 kB" gives 16384000 / 1024 = 16000.
        std::istringstream ls(line);
        if (ls >> key >> kb && key == "MemTotal:") return static_cast<int>(kb / 1024);
    }
    return 0;
}

NetworkReachability Device::ClassifyInterfaces(const std::vector<NetInterface>& interfaces) {
    auto result = NetworkReachability::NotReachable;
    for (const NetInterface& i : interfaces) {
        if (i.loopback || !i.up || !i.running || !i.hasAddress) continue;
        const std::string& n = i.name;
        bool carrier = n.rfind("wwan", 0) == 0 || n.rfind("rmnet", 0) == 0 || n.rfind("ppp", 0) == 0 ||
                       n.rfind("ccmni", 0) == 0;
        // One usable local link settles the answer, while a carrier link is only remembered as the
        // search goes on: wwan0 followed by eth0 gives ViaLocalArea, whatever their order.
        if (!carrier) return NetworkReachability::ViaLocalArea;
        result = NetworkReachability::ViaCarrier;
    }
    return result;
}

NetworkReachability Device::ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    std::vector<NetInterface> found;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        NetInterface i;
        i.name = a->ifa_name ? a->ifa_name : "";
        i.up = a->ifa_flags & IFF_UP;
        i.running = a->ifa_flags & IFF_RUNNING;
        i.loopback = a->ifa_flags & IFF_LOOPBACK;
        // getifaddrs lists an entry per address, and the address may be null or of a link-level
        // family; only IPv4 and IPv6 entries count as having one.
        i.hasAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        found.push_back(std::move(i));
    }
    freeifaddrs(list);
    return ClassifyInterfaces(found);
}
