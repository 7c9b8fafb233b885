// The navigation cache reader: the input is a cache file for a small floor. Its checksum is set to
// what the bytes give (so mutations reach the tiles rather than stopping at the sum), and its key is
// read from the file itself. What decodes is handed to Detour and asked for a path across.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "FuzzScratch.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavBuilder.h"

namespace {
std::uint64_t Fnv(const std::uint8_t* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

NavGeometry Floor() {
    NavGeometry g;
    g.AddMesh(glm::mat4(1), {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}}, {0, 2, 1, 0, 3, 2}, true, 45);
    g.AddMesh(glm::mat4(1), {{-1, 0, -3}, {1, 0, -3}, {1, 2, -3}, {-1, 2, -3}, {-1, 0, 3}, {1, 0, 3}, {1, 2, 3}, {-1, 2, 3}},
              {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1, 3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2},
              false, 45);
    return g;
}

NavBuildSettings Settings() {
    NavBuildSettings s;
    s.tileSize = 32;  // several tiles, so links between them are read too
    return s;
}

void Query(const dtNavMesh& mesh) {
    dtNavMeshQuery query;
    if (dtStatusFailed(query.init(&mesh, 256))) return;
    dtQueryFilter filter;
    const float from[3] = {-6, 0, 0}, to[3] = {6, 0, 0}, extents[3] = {2, 4, 2};
    dtPolyRef start = 0, end = 0;
    float a[3], b[3];
    query.findNearestPoly(from, extents, &filter, &start, a);
    query.findNearestPoly(to, extents, &filter, &end, b);
    if (!start || !end) return;
    dtPolyRef path[64];
    int count = 0;
    query.findPath(start, end, a, b, &filter, path, &count, 64);
    float corners[3 * 16];
    int cornerCount = 0;
    if (count > 0) query.findStraightPath(a, b, path, count, corners, nullptr, nullptr, &cornerCount, 16);
}
}  // namespace

// With NF_NAVCACHE_SEED_DIR set, a real cache file of the floor is written there (scripts/fuzz.sh).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzScratch& scratch = FuzzScratch::Get();
    if (const char* dir = std::getenv("NF_NAVCACHE_SEED_DIR")) {
        NavBakeCache::SetFolder(dir);
        NavBuilder::Build(Floor(), Settings());
        NavBakeCache::ClearMemory();
    }
    NavBakeCache::SetFolder((scratch.data / "navmesh").string());
    std::filesystem::create_directories(scratch.data / "navmesh");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const NavGeometry floor = Floor();
    static const std::vector<std::uint8_t> key = NavBakeCache::KeyOf(floor, Settings());
    std::vector<std::uint8_t> file(data, data + size);
    if (file.size() >= 8) {
        const std::uint64_t sum = Fnv(file.data(), file.size() - 8);
        std::memcpy(file.data() + file.size() - 8, &sum, 8);
    }
    // The file as the cache holds it for the floor's key, read the way a level load reads it.
    FuzzScratch::Get().Write(NavBakeCache::FileOf(key), file.data(), file.size());
    NavBakeCache::ClearMemory();
    std::string why;
    if (auto bake = NavBakeCache::DecodeFile(file, key, why)) {
        NavBuildResult built = NavBuilder::Instantiate(*bake);
        if (built.mesh) Query(*built.mesh);
    }
    return 0;
}
