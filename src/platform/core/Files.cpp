/*
 * Reads whole files, replaces files by way of a temporary beside the target, moves files out of
 * the way under a free name, and converts JSON values to and from CBOR. A write runs in a fixed
 * order: temporary file, file sync, rename, folder sync. The data folder path is shared state,
 * filled in on first request if it was not set before, and the link checks apply to paths that
 * begin with it. The writing, syncing, renaming and removing helpers also pass through a shared
 * step counter that can end the process at a chosen point.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

// Empty until a folder is set. Kept without a trailing slash, which InDataFolder relies on when it
// looks for the '/' right after it.
static std::string g_dataPath;

// ---- kill hook ---------------------------------------------------------------------------------

static int g_killAtStep = 0;
static int g_stepsTaken = 0;

// Steps count from 1 and 0 turns the hook off. One undisturbed WriteAtomic takes four steps
// (write, file sync, rename, folder sync), so 3 ends the process with a complete temporary file
// and the old target still in place.
void Files::KillAtStep(int n) {
    g_killAtStep = n;
    g_stepsTaken = 0;
}

static bool KillDue() { return g_killAtStep > 0 && ++g_stepsTaken == g_killAtStep; }

// _exit runs no destructors or exit handlers and flushes no stdio buffers, so nothing gets tidied
// up on the way out, much as in a real kill.
[[noreturn]] static void Killed() { ::_exit(Files::kKilledExitCode); }

static void Step() {
    if (KillDue()) Killed();
}

// ---- data folder -------------------------------------------------------------------------------

void Files::SetDataPath(const fs::path& folder) {
    if (folder.empty()) {
        Log::Error("cannot use an empty data folder path");
        return;
    }
    std::error_code ec;
    fs::path full = fs::absolute(folder, ec);
    if (ec) full = folder;
    // Normalising works on the text only: "/a/b/../c/" becomes "/a/c/", and the loop below then
    // cuts it to "/a/c".
    std::string text = full.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();

    // Stored before the folder is created, so a failed creation still leaves the path set and
    // persistentDataPath does not choose again. The log moves into the folder only once creation
    // has succeeded.
    g_dataPath = text;
    fs::create_directories(text, ec);
    if (ec) {
        Log::Error(fmt::format("cannot create data folder {}: {}", text, ec.message()));
        return;
    }
    Log::SetFile(text + "/ninefold.log");
}

std::string Files::persistentDataPath() {
    if (g_dataPath.empty()) SetDataPath(DefaultDataPath());
    return g_dataPath;
}

fs::path Files::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "ninefold";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local/share/ninefold";
    // The last resort is relative; SetDataPath makes it absolute against the working directory of
    // that moment.
    return fs::path("ninefold-data");
}

// ---- reading -----------------------------------------------------------------------------------

static bool InDataFolder(const std::string& path) {
    // The '/' test keeps out siblings that share the prefix: with "/d/nf" as the folder,
    // "/d/nf2/x" has '2' at that position. The folder itself does not count as inside.
    return !g_dataPath.empty() && path.size() > g_dataPath.size() && path.compare(0, g_dataPath.size(), g_dataPath) == 0 &&
           path[g_dataPath.size()] == '/';
}

bool Files::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Inside the data folder nothing may be a link: a planted link would send our reads, appends and
// writes somewhere else. Every part of the path below the folder is looked at, the last included.
static bool LinkInDataFolder(const std::string& path) {
    if (!InDataFolder(path)) return false;
    // With "/d" as the folder, "/d/a/b" is looked at as "/d/a" and then, once find gives npos, as
    // the whole path. A part that does not exist yet fails lstat and passes, so new files can
    // still be created.
    for (std::size_t at = path.find('/', g_dataPath.size() + 1);; at = path.find('/', at + 1)) {
        struct stat st {};
        if (::lstat(path.substr(0, at).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return true;
        if (at == std::string::npos) return false;
    }
}

static constexpr const char* kLinkRefused = "a link in the data folder is not followed";

static bool ReadFd(int fd, std::vector<std::uint8_t>& out, std::size_t maxBytes) {
    std::uint8_t chunk[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // The buffer starts empty and grows only after this test, so its size stays within
        // maxBytes and the subtraction cannot wrap. It also stops a file that grows after its size
        // was taken.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
            errno = EFBIG;
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
}

// Opened without blocking, so that a FIFO or a device where a file belongs is refused rather than
// waited on; only regular files are used. `why` stays empty for a missing file.
static int OpenRegular(const std::string& path, int flags, std::string& why) {
    why.clear();
    if (LinkInDataFolder(path)) {
        why = kLinkRefused;
        return -1;
    }
    // The walk above looked at each part earlier; this makes open itself refuse a link as the last
    // part, with ELOOP.
    if (InDataFolder(path)) flags |= O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != ENOENT) why = errno == ELOOP ? kLinkRefused : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return -1;
    }
    // Non-blocking mode was wanted only for the open, so callers get an ordinary blocking
    // descriptor.
    int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

// A missing file gives nullopt without a log line, while other failures are logged. An empty file
// is a success with no bytes, so callers can tell the two apart.
std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::string& path, std::size_t maxBytes) {
    std::string why;
    int fd = OpenRegular(path, O_RDONLY, why);
    if (fd < 0) {
        if (!why.empty()) Log::Error(fmt::format("cannot read {}: {}", path, why));
        return std::nullopt;
    }
    struct stat st {};
    std::vector<std::uint8_t> bytes;
    bool ok = false;
    int err = 0;
    // The size is checked before reserving, so an oversized file costs no memory; ReadFd applies
    // the same limit again to what really arrives.
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        err = EFBIG;
    } else {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        ok = ReadFd(fd, bytes, maxBytes);
        if (!ok) err = errno;
    }
    ::close(fd);
    if (!ok) {
        Log::Error(fmt::format("cannot read {}: {}", path, std::strerror(err)));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::size_t maxBytes) {
    auto bytes = ReadAll(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The caller owns the descriptor and must close it. Since O_CREAT makes a missing file, an empty
// reason here means that the folder is absent.
int Files::OpenAppend(const std::string& path) {
    std::string why;
    int fd = OpenRegular(path, O_RDWR | O_APPEND | O_CREAT, why);
    if (fd < 0) Log::Error(fmt::format("cannot open {} for appending: {}", path, why.empty() ? "missing folder" : why));
    return fd;
}

// ---- atomic writes -----------------------------------------------------------------------------

static constexpr std::size_t kTempSuffixLength = 6;

static std::string TempPrefix(const std::string& name) {
    return name + ".tmp-";
}

// Comparing the exact length keeps other files' temporaries apart: for "s", "s.tmp-ab12cd" matches
// but "s.staged.tmp-ab12cd" does not.
static bool IsTempOf(const std::string& entry, const std::string& name) {
    std::string prefix = TempPrefix(name);
    return entry.size() == prefix.size() + kTempSuffixLength && entry.compare(0, prefix.size(), prefix) == 0;
}

// A leftover temp can only come from a write that was killed, so it is safe to drop. Should another
// process be writing the same target right now, its rename fails and it reports so: nothing tears.
static void RemoveStaleTemps(const fs::path& dir, const std::string& name) {
    // Errors are passed over on purpose: a temporary that stays behind only takes up space, as
    // CreateTemp picks a fresh name.
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!IsTempOf(it->path().filename().string(), name)) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

static std::string RandomSuffix() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Mixing in the pid keeps a forked child from repeating its parent's names.
    std::uint64_t bits = rng() ^ (static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull);
    std::string out;
    // Each round takes one base-36 digit off the number, giving 36^6, about 2.2 billion, possible
    // suffixes.
    for (std::size_t i = 0; i < kTempSuffixLength; ++i, bits /= 36) out += kChars[bits % 36];
    return out;
}

// O_EXCL with our own name (not mkstemp) so the file gets the usual umask-based permissions.
static int CreateTemp(const fs::path& dir, const std::string& name, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (dir / (TempPrefix(name) + RandomSuffix())).string();
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try. Other errors return at once with errno
        // intact for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

static bool WriteFd(int fd, std::span<const std::uint8_t> bytes) {
    // A kill due here first writes half of the bytes, so that the temporary file is left torn
    // rather than empty or whole.
    if (KillDue()) {
        (void)!::write(fd, bytes.data(), bytes.size() / 2);
        Killed();
    }
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped. Empty
    // input makes no call and succeeds.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Like the helpers below, it counts its step before acting, so a kill here leaves the sync undone.
static int SyncFile(int fd) {
    Step();
    return ::fsync(fd);
}

static int RenameFile(const std::string& from, const std::string& to) {
    Step();
    return ::rename(from.c_str(), to.c_str());
}

// The rename is only durable once the folder itself is synced.
static bool SyncFolder(const fs::path& dir) {
    Step();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: the filesystem cannot sync folders
    // close may change errno, and callers build their message from it, so the value from fsync is
    // put back.
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

static bool FailWrite(const std::string& path, const char* step, int err) {
    Log::Error(fmt::format("cannot write {}: {} failed: {}", path, step, std::strerror(err)));
    return false;
}

// The target is untouched until the rename, so a failure up to there keeps the old content. If
// only the final folder sync fails, the result is false although the new content already stands
// under the target's name; what is uncertain is whether it outlasts a power cut.
bool Files::WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    fs::path target(path);
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return FailWrite(path, "naming the file", EINVAL);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Only the folder is checked, because rename replaces a link standing at the target instead of
    // following it.
    if (LinkInDataFolder(dir.string())) {
        Log::Error(fmt::format("cannot write {}: {}", path, kLinkRefused));
        return false;
    }

    RemoveStaleTemps(dir, name);
    std::string temp;
    int fd = CreateTemp(dir, name, temp);
    if (fd < 0) return FailWrite(path, "creating a temporary file", errno);

    const char* step = nullptr;
    if (!WriteFd(fd, bytes))
        step = "writing";
    else if (SyncFile(fd) != 0)
        step = "syncing";
    // Taken before close can overwrite it. If nothing has failed, the value is stale and goes
    // unused.
    int err = errno;
    // The descriptor is closed whatever happened, but an earlier failure keeps its place in the
    // message. Closing comes before the rename because some filesystems report a failed write only
    // at close.
    if (::close(fd) != 0 && step == nullptr) {
        step = "closing";
        err = errno;
    }
    if (step == nullptr && RenameFile(temp, path) != 0) {
        step = "renaming";
        err = errno;
    }
    if (step != nullptr) {
        ::unlink(temp.c_str());
        return FailWrite(path, step, err);
    }
    if (!SyncFolder(dir)) return FailWrite(path, "syncing the folder", errno);
    return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view text) {
    return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Does not sync the folder. A caller that needs the new name to be durable follows with
// SyncFolder, as RollForward does once after a whole batch.
bool Files::Rename(const std::string& from, const std::string& to) {
    if (RenameFile(from, to) == 0) return true;
    Log::Error(fmt::format("cannot rename {} to {}: {}", from, to, std::strerror(errno)));
    return false;
}

bool Files::Remove(const std::string& path) {
    Step();
    // A file already gone counts as removed, so a cleanup that was cut short can simply be run
    // again.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error(fmt::format("cannot remove {}: {}", path, std::strerror(errno)));
    return false;
}

bool Files::SyncFolder(const std::string& folder) {
    // The leading :: picks the file-level helper; without it the name would find this member,
    // which would call itself. An empty folder, the parent of a bare file name, means the current
    // one.
    if (::SyncFolder(folder.empty() ? fs::path(".") : fs::path(folder))) return true;
    Log::Error(fmt::format("cannot sync folder {}: {}", folder, std::strerror(errno)));
    return false;
}

// ---- setting aside -----------------------------------------------------------------------------

static std::string SafeReason(const std::string& reason) {
    std::string out;
    // Works byte by byte on at most 64 bytes. A '/' turns into '-', so the reason cannot lead into
    // another folder: "bad crc/2" becomes "bad-crc-2".
    for (char c : reason.substr(0, 64)) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_';
        out += keep ? c : '-';
    }
    return out.empty() ? "aside" : out;
}

// Local time in whole seconds, so two calls within one second give the same text; SetAside's
// counter tells such names apart.
static std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Fails with EEXIST instead of replacing `to`. Falls back to link+unlink where the filesystem
// lacks RENAME_NOREPLACE; both refuse to overwrite.
static int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors mean that the flag is not supported. Others, EEXIST among them, go
    // back to the caller, which decides by errno.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // Between link and unlink the file has both names, so a stop in between loses no content.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
}

std::optional<std::string> Files::SetAside(const std::string& path, const std::string& reason) {
    struct stat st {};
    // lstat looks at the entry itself, so a link can be set aside too, even one whose target is
    // gone.
    if (::lstat(path.c_str(), &st) != 0) {
        Log::Error(fmt::format("cannot set aside {}: {}", path, std::strerror(errno)));
        return std::nullopt;
    }
    std::string base = fmt::format("{}.{}-{}", path, SafeReason(reason), TimeStamp());
    // Tries the base name, then base-1, base-2 and so on. Only a taken name leads to another
    // round; any other error ends the search.
    for (int n = 0; n < 10000; ++n) {
        std::string candidate = n == 0 ? base : fmt::format("{}-{}", base, n);
        if (RenameNoReplace(path, candidate) == 0) return candidate;
        if (errno != EEXIST) {
            Log::Error(fmt::format("cannot set aside {}: {}", path, std::strerror(errno)));
            return std::nullopt;
        }
    }
    Log::Error(fmt::format("cannot set aside {}: no free name beside it", path));
    return std::nullopt;
}

// ---- CBOR --------------------------------------------------------------------------------------

std::vector<std::uint8_t> Files::EncodeCbor(const nlohmann::json& value) {
    try {
        return nlohmann::json::to_cbor(value);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("cannot encode record: {}", e.what()));
        // Every CBOR value takes at least one byte, so an empty result can only mean failure, and
        // DecodeCbor refuses it.
        return {};
    }
}

static bool IsUtf8(const std::uint8_t* p, const std::uint8_t* end) {
    while (p < end) {
        std::uint8_t c = *p++;
        if (c < 0x80) continue;
        // Continuation bytes and the leads C0 and C1, which could only start overlong forms, give
        // -1.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
        if (extra < 0 || c > 0xF4 || end - p < extra) return false;
        // The shift leaves the lead byte's payload bits: 5, 4 or 3 of them. For E2 82 AC the value
        // goes 0x2, 0x82, 0x20AC.
        std::uint32_t cp = c & (0x3F >> extra);
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (*p & 0x3F);
        }
        // Refuses a character written in more bytes than it needs, such as E0 80 80 for zero; the
        // next line also refuses surrogates and values past the Unicode range.
        std::uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    return true;
}

// A read position in the encoded bytes. Its methods check what is left before they move on; after
// a false the position means nothing and the walk must end.
struct CborCursor {
    const std::uint8_t* p;
    const std::uint8_t* end;
    std::size_t left() const { return static_cast<std::size_t>(end - p); }

    // Reads the number belonging to an item's head. Below 24 the info bits are the number; 24 to
    // 27 announce 1, 2, 4 or 8 big-endian bytes, so info 25 followed by 01 F4 gives 500. 31, the
    // indefinite length, is refused here, so callers that allow it must handle it first.
    bool Argument(std::uint8_t info, std::uint64_t& value) {
        if (info < 24) {
            value = info;
            return true;
        }
        if (info > 27) return false;
        std::size_t size = std::size_t{1} << (info - 24);
        if (left() < size) return false;
        value = 0;
        for (std::size_t i = 0; i < size; ++i) value = (value << 8) | *p++;
        return true;
    }

    // Definite-length byte or text string body, `major` 2 or 3.
    bool StringBody(int major, std::uint8_t info) {
        std::uint64_t size = 0;
        // The size is compared with the bytes left before it is added to the pointer, so a huge
        // claimed length cannot carry p past the end.
        if (!Argument(info, size) || size > left()) return false;
        if (major == 3 && !IsUtf8(p, p + size)) return false;
        p += size;
        return true;
    }

    bool ChunkedString(int major) {
        for (;;) {
            if (left() == 0) return false;
            std::uint8_t head = *p++;
            if (head == 0xFF) return true;
            // Each chunk must be of the same type and of definite length. Text is checked chunk by
            // chunk, so a character split across two chunks is refused.
            if ((head >> 5) != major || (head & 31) == 31 || !StringBody(major, head & 31)) return false;
        }
    }
};

// One open container on the walk's stack. A definite one counts down in remaining, an indefinite
// one counts up in seen until its end marker.
struct CborFrame {
    std::uint64_t remaining;  // items still due in a definite container
    bool indefinite;
    bool map;
    std::uint64_t seen;  // items so far in an indefinite container
};

// Walks the item structure without recursion: nesting depth, lengths against the bytes left, UTF-8
// text, exactly one item and nothing after it. What it passes is safe to hand to the decoder.
static bool CborShapeIsSafe(std::span<const std::uint8_t> bytes) {
    CborCursor in{bytes.data(), bytes.data() + bytes.size()};
    // The bottom frame stands for the input itself and is due exactly one item; once it is used up
    // the stack empties and the loop ends.
    std::vector<CborFrame> stack{{1, false, false, 0}};
    while (!stack.empty()) {
        // This reference is used only before the pushes below, which may move the stack's storage
        // and leave it dangling.
        CborFrame& top = stack.back();
        if (!top.indefinite && top.remaining == 0) {
            stack.pop_back();
            continue;
        }
        if (in.left() == 0) return false;
        std::uint8_t head = *in.p++;
        // 0xFF closes only an indefinite container; elsewhere it falls through to major 7 and is
        // refused there. An odd count in a map means a key without its value.
        if (top.indefinite && head == 0xFF) {
            if (top.map && top.seen % 2 != 0) return false;
            stack.pop_back();
            continue;
        }
        top.indefinite ? ++top.seen : --top.remaining;
        int major = head >> 5;
        std::uint8_t info = head & 31;
        std::uint64_t n = 0;
        switch (major) {
            case 0:
            case 1:
                if (!in.Argument(info, n)) return false;
                break;
            case 2:
            case 3:
                if (!(info == 31 ? in.ChunkedString(major) : in.StringBody(major, info))) return false;
                break;
            case 4:
            case 5:
                if (info == 31) {
                    stack.push_back({0, true, major == 5, 0});
                } else {
                    if (!in.Argument(info, n)) return false;
                    std::uint64_t items = major == 5 ? 2 : 1;
                    // Dividing instead of multiplying avoids overflow: a map claiming 2^63 pairs
                    // would wrap to 0 items if doubled first.
                    if (n > in.left() / items) return false;  // every item takes at least one byte
                    stack.push_back({n * items, false, major == 5, 0});
                }
                break;
            case 6:
                if (!in.Argument(info, n)) return false;
                // A tag wraps one item and gets a frame of its own, so a long chain of tags runs
                // into the depth limit as well.
                stack.push_back({1, false, false, 0});
                break;
            default:  // 7: simple values and floats
                if (info >= 28) return false;
                if (info >= 24 && !in.Argument(info, n)) return false;
                break;
        }
        // The extra one allows for the bottom frame, which is not a nesting level of the data.
        if (stack.size() > static_cast<std::size_t>(Files::kMaxCborDepth) + 1) return false;
    }
    return in.left() == 0;
}

std::optional<nlohmann::json> Files::DecodeCbor(std::span<const std::uint8_t> bytes) {
    // The walk comes first so that the library's decoder meets only input of bounded depth and
    // with lengths that fit the bytes.
    if (!CborShapeIsSafe(bytes)) return std::nullopt;
    try {
        // The flags ask for all input to be used and for a discarded value instead of a parse
        // exception. The catch still covers others, such as running out of memory. Nothing is
        // logged here; the caller decides what a refused record means.
        auto value = nlohmann::json::from_cbor(bytes.data(), bytes.data() + bytes.size(), true, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}
