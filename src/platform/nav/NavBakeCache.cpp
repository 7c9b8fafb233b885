/*
 * Keeps finished navigation mesh bakes so that equal inputs need not be baked again. KeyOf
 * serializes the inputs into a byte key; Find looks for that key in a short in-memory list and
 * then in a file, and Store fills both. The full key decides a match, while its hash only names
 * the file. A file that is damaged or belongs to another key counts as a miss.
 */
#include "platform/nav/NavBakeCache.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

#include "platform/core/Files.h"

namespace {
// Bumped whenever the builder would bake the same inputs differently.
constexpr std::uint32_t kBakeVersion = 1;
// Opens every file; Decode refuses a file that starts otherwise.
constexpr char kMagic[8] = {'N', 'F', 'N', 'A', 'V', 'B', 'K', '1'};
// The latest few bakes of the run; a level reloads its own.
constexpr std::size_t kMemoryEntries = 4;

struct Entry {
    std::vector<std::uint8_t> key;
    NavBake bake;
};
// While this is empty FileOf gives no path, and the cache lives in memory alone.
std::string g_folder;

std::vector<Entry>& Memory() {
    static std::vector<Entry> entries;
    return entries;
}

// Names the files and also serves as their trailing checksum, so changing it makes existing files
// unusable. The multiplication wraps at 64 bits.
std::uint64_t Fnv(const std::uint8_t* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Writes values as they lie in memory, so files carry the byte order of the machine that wrote
// them.
class Writer {
public:
    std::vector<std::uint8_t> bytes;
    template <class T>
    void Put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void Put(const std::vector<std::uint8_t>& v) {
        Put(static_cast<std::uint64_t>(v.size()));
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    template <class T>
    void PutAll(const std::vector<T>& v) {
        // The length goes first so that neighbouring lists cannot run together: {1,2},{3} and
        // {1},{2,3} give different bytes.
        Put(static_cast<std::uint64_t>(v.size()));
        const auto* p = reinterpret_cast<const std::uint8_t*>(v.data());
        bytes.insert(bytes.end(), p, p + v.size() * sizeof(T));
    }
};

// Reads stay inside the buffer; any overrun fails the whole read.
class Reader {
public:
    // Only the pointer is kept, so the buffer must outlive the reader.
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    template <class T>
    bool Get(T& v) {
        if (n_ - at_ < sizeof v) return false;
        std::memcpy(&v, p_ + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool Get(std::vector<std::uint8_t>& v) {
        std::uint64_t size = 0;
        // Compared with what remains before anything is allocated; adding the size to at_ instead
        // could overflow.
        if (!Get(size) || size > n_ - at_) return false;
        v.assign(p_ + at_, p_ + at_ + size);
        at_ += static_cast<std::size_t>(size);
        return true;
    }
    bool done() const { return at_ == n_; }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t at_ = 0;
};

// Decode reads the fields in exactly this order and with these types, so the two must change
// together.
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& key, const NavBake& b) {
    Writer w;
    for (char c : kMagic) w.Put(c);
    w.Put(key);
    for (float f : b.origin) w.Put(f);
    w.Put(b.tileWidth);
    w.Put(b.tileHeight);
    w.Put(b.maxTiles);
    w.Put(b.maxPolys);
    w.Put(b.polygons);
    w.Put(static_cast<std::uint64_t>(b.tiles.size()));
    for (const auto& t : b.tiles) w.Put(t);
    // The hash is computed before Put appends it, so it covers everything except itself.
    w.Put(Fnv(w.bytes.data(), w.bytes.size()));
    return std::move(w.bytes);
}

bool TileLooksRight(const std::vector<std::uint8_t>& t) {
    dtMeshHeader h;
    if (t.size() < sizeof h) return false;
    // Copied out because a byte buffer need not be aligned for the header type.
    std::memcpy(&h, t.data(), sizeof h);
    return h.magic == DT_NAVMESH_MAGIC && h.version == DT_NAVMESH_VERSION;
}

std::optional<NavBake> Decode(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& key) {
    constexpr std::size_t kSum = sizeof(std::uint64_t);
    // Eight bytes of magic and eight of checksum: anything under 16 is refused, which also keeps
    // the subtractions below from wrapping.
    if (file.size() < sizeof kMagic + kSum) return std::nullopt;
    std::uint64_t sum = 0;
    std::memcpy(&sum, file.data() + file.size() - kSum, kSum);
    if (sum != Fnv(file.data(), file.size() - kSum)) return std::nullopt;
    Reader r(file.data(), file.size() - kSum);
    char magic[sizeof kMagic];
    for (char& c : magic)
        if (!r.Get(c)) return std::nullopt;
    std::vector<std::uint8_t> stored;
    // Two keys with the same hash share a file name; comparing the stored key stops one from
    // getting the other's mesh.
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !r.Get(stored) || stored != key) return std::nullopt;
    NavBake b;
    std::uint64_t tiles = 0;
    for (float& f : b.origin)
        if (!r.Get(f)) return std::nullopt;
    // The tile count is checked against maxTiles before the resize, so a bad count cannot demand a
    // huge allocation. A negative maxTiles counts as 0.
    if (!r.Get(b.tileWidth) || !r.Get(b.tileHeight) || !r.Get(b.maxTiles) || !r.Get(b.maxPolys) || !r.Get(b.polygons) ||
        !r.Get(tiles) || tiles > static_cast<std::uint64_t>(std::max(b.maxTiles, 0)))
        return std::nullopt;
    b.tiles.resize(static_cast<std::size_t>(tiles));
    for (auto& t : b.tiles)
        if (!r.Get(t) || !TileLooksRight(t)) return std::nullopt;
    if (!r.done()) return std::nullopt;
    return b;
}

void Remember(const std::vector<std::uint8_t>& key, const NavBake& bake) {
    auto& m = Memory();
    // Drops the oldest addition, not the least used: a fifth entry pushes out the first, since
    // Find does not reorder.
    if (m.size() >= kMemoryEntries) m.erase(m.begin());
    m.push_back({key, bake});
}

// Beside the target, then renamed over it, so a reader never sees half a file from this run.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Errors are swallowed throughout: a failed write costs only the copy on disk.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp";
    {
        // The enclosing block closes the stream before the rename, which can fail on an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}
}  // namespace

// Whatever affects the bake has to be written here. A new build setting left out would let an old
// bake be returned for different input.
std::vector<std::uint8_t> NavBakeCache::KeyOf(const NavGeometry& g, const NavBuildSettings& s) {
    Writer w;
    w.Put(kBakeVersion);
    w.Put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    w.Put(s.agentRadius);
    w.Put(s.agentHeight);
    w.Put(s.maxClimb);
    w.Put(s.maxSlope);
    w.Put(s.cellSize);
    w.Put(s.cellHeight);
    w.Put(s.tileSize);
    w.Put(s.minRegionArea);
    w.Put(g.bmin);
    w.Put(g.bmax);
    w.PutAll(g.verts);
    w.PutAll(g.tris);
    w.PutAll(g.walkable);
    return std::move(w.bytes);
}

std::string NavBakeCache::FileOf(const std::vector<std::uint8_t>& key) {
    if (g_folder.empty()) return {};
    // Padded to 16 hex digits, so a hash of 255 gives 00000000000000ff.bake.
    return fmt::format("{}/{:016x}.bake", g_folder, Fnv(key.data(), key.size()));
}

void NavBakeCache::SetFolder(const std::string& folder) { g_folder = folder; }

std::optional<NavBake> NavBakeCache::Find(const std::vector<std::uint8_t>& key) {
    for (const Entry& e : Memory())
        if (e.key == key) return e.bake;
    const std::string path = FileOf(key);
    if (path.empty() || !Files::Exists(path)) return std::nullopt;
    auto bytes = Files::ReadAll(path);
    if (!bytes) return std::nullopt;
    auto bake = Decode(*bytes, key);
    // A bake read from disk joins the memory list, so the next lookup skips the file.
    if (bake) Remember(key, *bake);
    return bake;
}

void NavBakeCache::Store(const std::vector<std::uint8_t>& key, const NavBake& bake) {
    // Done first, so the bake can be found even if the file cannot be written.
    Remember(key, bake);
    if (const std::string path = FileOf(key); !path.empty()) WriteFile(path, Encode(key, bake));
}

// Files stay, so a later Find can still load from the folder.
void NavBakeCache::ClearMemory() { Memory().clear(); }
