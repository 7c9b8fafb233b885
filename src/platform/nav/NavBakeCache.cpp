/*
 * Turns a bake and the bytes of its inputs into one checksummed block and back, and looks bakes up
 * by those inputs. A lookup walks the in-memory list first, then tries the file named after a hash
 * of the key; a file that decodes joins the list, so the next lookup needs no disk. Writer and
 * Reader carry raw values without field names, so Encode and Decode are two halves of one format
 * and must change together in field order and types. The folder and the list are shared by the
 * whole process.
 */
#include "platform/nav/NavBakeCache.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/nav/NavTileCheck.h"

namespace {
// Bumped whenever the builder would bake the same inputs differently.
constexpr std::uint32_t kBakeVersion = 1;
constexpr char kMagic[8] = {'N', 'F', 'N', 'A', 'V', 'B', 'K', '1'};
// The latest few bakes of the run; a level reloads its own.
constexpr std::size_t kMemoryEntries = 4;

// Holds the full key rather than its hash, so a hit in memory means byte-equal inputs.
struct Entry {
    std::vector<std::uint8_t> key;
    NavBake bake;
};
std::string g_folder;

std::vector<Entry>& Memory() {
    static std::vector<Entry> entries;
    return entries;
}

std::uint64_t Fnv(const std::uint8_t* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class Writer {
public:
    std::vector<std::uint8_t> bytes;
    template <class T>
    void Put(const T& v) {
        // Values are written as their memory image, so a type that manages memory, such as a
        // string or a vector, is refused at compile time.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void Put(const std::vector<std::uint8_t>& v) {
        // The length goes first, as 64 bits whatever size_t is, so that Reader knows where the
        // bytes end.
        Put(static_cast<std::uint64_t>(v.size()));
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    template <class T>
    void PutAll(const std::vector<T>& v) {
        Put(static_cast<std::uint64_t>(v.size()));
        const auto* p = reinterpret_cast<const std::uint8_t*>(v.data());
        bytes.insert(bytes.end(), p, p + v.size() * sizeof(T));
    }
};

// Reads stay inside the buffer; any overrun fails the whole read.
class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    template <class T>
    bool Get(T& v) {
        // at_ never passes n_, so this subtraction cannot wrap, which a test on at_ + sizeof v
        // would not promise.
        if (n_ - at_ < sizeof v) return false;
        std::memcpy(&v, p_ + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool Get(std::vector<std::uint8_t>& v) {
        std::uint64_t size = 0;
        // The stored length is held against what is left before assign allocates anything, so a
        // huge count fails here.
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
    // Covers all bytes before it, magic and key included, so it has to be the last thing put.
    w.Put(Fnv(w.bytes.data(), w.bytes.size()));
    // bytes is a member, so a plain return would copy it.
    return std::move(w.bytes);
}

// What the builder can have made: a power-of-two tile count up to 2^14 and the polygons the rest of
// a 22-bit reference leaves (NavBuilder), an origin and tile size that are numbers.
bool ParamsAreSound(const NavBake& b, std::string& why) {
    // Finds the exponent of maxTiles: 64 gives 6 and demands maxPolys of 1 << 16 = 65536. 48 also
    // stops at 6 but is refused because 1 << 6 is not 48, and a count past 16384 ends at 15. Bake
    // in NavBuilder.cpp makes the same split, so the two must change together.
    int bits = 0;
    while (bits <= 14 && (1 << bits) < b.maxTiles) ++bits;
    if (b.maxTiles < 1 || bits > 14 || (1 << bits) != b.maxTiles || b.maxPolys != 1 << (22 - bits)) {
        why = "tile or polygon limits the builder never sets";
        return false;
    }
    for (float f : {b.origin[0], b.origin[1], b.origin[2], b.tileWidth, b.tileHeight})
        if (!std::isfinite(f)) {
            why = "an origin or tile size that is not a number";
            return false;
        }
    if (!(b.tileWidth > 0 && b.tileHeight > 0)) {
        why = "a tile size that is not positive";
        return false;
    }
    return true;
}

std::optional<NavBake> Decode(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& key,
                              std::string& why) {
    constexpr std::size_t kSum = sizeof(std::uint64_t);
    // `why` is set ahead of each group of reads, so a bare early return already carries its
    // reason.
    why = "damaged or of another version";
    if (file.size() < sizeof kMagic + kSum) return std::nullopt;
    std::uint64_t sum = 0;
    std::memcpy(&sum, file.data() + file.size() - kSum, kSum);
    if (sum != Fnv(file.data(), file.size() - kSum)) return std::nullopt;
    Reader r(file.data(), file.size() - kSum);
    char magic[sizeof kMagic];
    for (char& c : magic)
        if (!r.Get(c)) return std::nullopt;
    std::vector<std::uint8_t> stored;
    why = "baked from other inputs";
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !r.Get(stored) || stored != key) return std::nullopt;
    why = "cut short";
    NavBake b;
    std::uint64_t tiles = 0;
    for (float& f : b.origin)
        if (!r.Get(f)) return std::nullopt;
    if (!r.Get(b.tileWidth) || !r.Get(b.tileHeight) || !r.Get(b.maxTiles) || !r.Get(b.maxPolys) || !r.Get(b.polygons) ||
        !r.Get(tiles))
        return std::nullopt;
    if (!ParamsAreSound(b, why)) return std::nullopt;
    // ParamsAreSound has capped maxTiles at 16384, so this test also bounds the resize below,
    // whatever count the file gives.
    if (tiles > static_cast<std::uint64_t>(b.maxTiles)) {
        why = "more tiles than its limit";
        return std::nullopt;
    }
    b.tiles.resize(static_cast<std::size_t>(tiles));
    std::int64_t polygons = 0;
    for (std::size_t i = 0; i < b.tiles.size(); ++i) {
        why = "cut short";
        if (!r.Get(b.tiles[i])) return std::nullopt;
        std::string tileWhy;
        if (!NavTileIsSound(b.tiles[i], b.maxPolys, tileWhy)) {
            why = fmt::format("tile {}: {}", i, tileWhy);
            return std::nullopt;
        }
        // Read only after NavTileIsSound has accepted the tile.
        dtMeshHeader h;
        std::memcpy(&h, b.tiles[i].data(), sizeof h);
        polygons += h.polyCount;
    }
    why = "longer than its tiles";
    if (!r.done()) return std::nullopt;
    if (polygons != b.polygons) {
        why = "a polygon total its tiles do not hold";
        return std::nullopt;
    }
    return b;
}

void Remember(const std::vector<std::uint8_t>& key, const NavBake& bake) {
    auto& m = Memory();
    // Drops the entry added first, not the one least recently used: a hit in Find does not reorder
    // the list.
    if (m.size() >= kMemoryEntries) m.erase(m.begin());
    m.push_back({key, bake});
}

// Through a temporary created exclusively beside it, never through a link (Files).
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The error code keeps these calls from throwing. Only the last folder level is created; its
    // parent must already exist.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (std::filesystem::symlink_status(folder, ec).type() == std::filesystem::file_type::not_found)
        std::filesystem::create_directory(folder, ec);
    Files::WriteAtomic(path, bytes);
}
}  // namespace

std::vector<std::uint8_t> NavBakeCache::KeyOf(const NavGeometry& g, const NavBuildSettings& s) {
    Writer w;
    // The versions are part of the key, so raising either makes older entries misses. A new
    // setting that affects the bake must be added here too, or a mesh baked under another value of
    // it would be returned.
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
    // Each array follows its length, so elements cannot move from one array to the next and still
    // give the same bytes.
    w.PutAll(g.verts);
    w.PutAll(g.tris);
    w.PutAll(g.walkable);
    return std::move(w.bytes);
}

std::string NavBakeCache::FileOf(const std::vector<std::uint8_t>& key) {
    if (g_folder.empty()) return {};
    // The hash only names the file. Two keys with one hash share that name, but Decode compares
    // the whole key, so a clash costs a new bake and does not return the wrong mesh.
    return fmt::format("{}/{:016x}.bake", g_folder, Fnv(key.data(), key.size()));
}

void NavBakeCache::SetFolder(const std::string& folder) { g_folder = folder; }

std::optional<NavBake> NavBakeCache::Find(const std::vector<std::uint8_t>& key) {
    for (const Entry& e : Memory())
        if (e.key == key) return e.bake;
    const std::string path = FileOf(key);
    std::error_code ec;
    // A missing file is an ordinary miss and is not logged. symlink_status looks at the link
    // itself, so a link to nowhere counts as present and goes on to ReadAll.
    if (path.empty() || std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    auto bytes = Files::ReadAll(path, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    std::string why;
    auto bake = Decode(*bytes, key, why);
    if (bake)
        Remember(key, *bake);
    else
        Log::Error(fmt::format("navigation cache {} not used ({}); baking anew", path, why));
    return bake;
}

void NavBakeCache::Store(const std::vector<std::uint8_t>& key, const NavBake& bake) {
    Remember(key, bake);
    if (const std::string path = FileOf(key); !path.empty()) WriteFile(path, Encode(key, bake));
}

void NavBakeCache::ClearMemory() { Memory().clear(); }

std::vector<std::uint8_t> NavBakeCache::EncodeFile(const std::vector<std::uint8_t>& key, const NavBake& bake) {
    return Encode(key, bake);
}

std::optional<NavBake> NavBakeCache::DecodeFile(const std::vector<std::uint8_t>& file,
                                                const std::vector<std::uint8_t>& key, std::string& why) {
    return Decode(file, key, why);
}
