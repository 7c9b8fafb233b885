// The same static geometry is baked once and reused, from memory or from its file; a file that is
// damaged, or holds another geometry, is never used.
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavigationFixture.h"

namespace {
namespace fs = std::filesystem;

class NavBakeCacheTest : public NavigationFixture {
protected:
    // The order matters: the bake folder and an empty memory cache must be in place, and the wall
    // standing, before a test calls Surface(). Otherwise a bake kept from an earlier test could
    // answer for this one.
    void SetUp() override {
        NavigationFixture::SetUp();
        NavMesh::SetBakeFolder((UseFreshDataFolder().path() / "navmesh").string());
        NavBakeCache::ClearMemory();
        Wall();
    }
    void TearDown() override {
        NavBakeCache::ClearMemory();
        NavMesh::SetBakeFolder("");
        NavigationFixture::TearDown();
    }
    // A missing folder gives an empty list, since directory_iterator would throw on it. The order
    // of the entries is unspecified, so callers index the list only when it holds one file or
    // after comparing paths.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        fs::path dir = dataFolder().path() / "navmesh";
        if (fs::exists(dir))
            for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
        return out;
    }
    // What the mesh says about the way round the wall.
    static std::vector<glm::vec3> Route() {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 1}, {5, 0, 1}, path));
        return path.corners;
    }
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as
    // empty.
    static std::vector<char> Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the next build looks for them.
    static void Write(const fs::path& p, const std::vector<char>& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(NavBakeCacheTest, ABakeIsStoredAndAGoodFileGivesTheSameMesh) {
    NavMeshSurface* s = Surface();
    const int polygons = s->polygonCount();
    const auto route = Route();
    auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    const auto bytes = Read(files[0]);
    // From memory, then from the file alone.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass leaves the memory cache filled; the second empties it, so that only the
        // file can supply the bake.
        if (pass == 1) NavBakeCache::ClearMemory();
        ASSERT_TRUE(s->BuildNavMesh());
        EXPECT_EQ(s->polygonCount(), polygons);
        EXPECT_EQ(Route(), route);
        EXPECT_EQ(Read(files[0]), bytes);
    }
}

TEST_F(NavBakeCacheTest, ADamagedFileIsBakedAnewAndReplaced) {
    NavMeshSurface* s = Surface();
    const int polygons = s->polygonCount();
    const auto route = Route();
    const fs::path file = Files().at(0);
    const auto good = Read(file);
    struct Case {
        const char* what;
        // Takes its bytes by value, so each case damages a fresh copy of the good file.
        std::function<std::vector<char>(std::vector<char>)> damage;
    };
    const Case cases[] = {
        {"empty", [](std::vector<char>) { return std::vector<char>{}; }},
        {"cut short", [](std::vector<char> b) { b.resize(b.size() / 2); return b; }},
        {"one byte changed", [](std::vector<char> b) { b[b.size() / 2] ^= 0x5a; return b; }},
        {"garbage", [](std::vector<char> b) { for (char& c : b) c = 'x'; return b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(file, c.damage(good));
        // With the bake still in memory, the build could succeed without ever reading the damaged
        // file.
        NavBakeCache::ClearMemory();
        ASSERT_TRUE(s->BuildNavMesh());
        EXPECT_EQ(s->polygonCount(), polygons);
        EXPECT_EQ(Route(), route);
        EXPECT_EQ(Read(file), good) << "written again";
    }
}

TEST_F(NavBakeCacheTest, OtherGeometryIsBakedOnItsOwnAndNeverTakenForAnother) {
    NavMeshSurface* s = Surface();
    const auto route = Route();
    const fs::path first = Files().at(0);
    // The wall grows to block the old way round on one side.
    auto* wall = SceneManager::Find("Wall")->GetComponent<BoxCollider>();
    wall->size = {1, 2, 16};
    ASSERT_TRUE(s->BuildNavMesh());
    auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(Route(), route);
    // The other geometry's bake under the first one's name is not the first one's mesh.
    const fs::path second = files[0] == first ? files[1] : files[0];
    fs::copy_file(second, first, fs::copy_options::overwrite_existing);
    wall->size = {1, 2, 12};
    NavBakeCache::ClearMemory();
    ASSERT_TRUE(s->BuildNavMesh());
    EXPECT_EQ(Route(), route);
}

// A cache file whose checksum holds but whose counts do not fit its bytes, as someone who knows the
// format could write one: every count and index of a tile is checked before Detour sees it, and the
// level is baked anew from the scene.
TEST_F(NavBakeCacheTest, ACraftedFileWithCountsThatDoNotFitIsRefusedAndBakedAnew) {
    NavMeshSurface* s = Surface();
    const auto route = Route();
    const fs::path file = Files().at(0);
    const auto goodBytes = Read(file);
    const std::vector<std::uint8_t> good(goodBytes.begin(), goodBytes.end());
    // The file holds its key after the magic, as a length and the bytes.
    std::uint64_t keySize = 0;
    std::memcpy(&keySize, good.data() + 8, sizeof keySize);
    const std::vector<std::uint8_t> key(good.begin() + 16, good.begin() + 16 + static_cast<long>(keySize));
    std::string why;
    const auto bake = NavBakeCache::DecodeFile(good, key, why);
    ASSERT_TRUE(bake) << why;
    ASSERT_FALSE(bake->tiles.empty());

    auto header = [](std::vector<std::uint8_t>& tile) { return reinterpret_cast<dtMeshHeader*>(tile.data()); };
    auto firstPoly = [&](std::vector<std::uint8_t>& tile) {
        const std::size_t at = ((sizeof(dtMeshHeader) + 3) & ~3u) + ((12 * header(tile)->vertCount + 3) & ~3u);
        return reinterpret_cast<dtPoly*>(tile.data() + at);
    };
    auto firstDetail = [&](std::vector<std::uint8_t>& tile) {
        const dtMeshHeader& h = *header(tile);
        auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
        const std::size_t at = align(sizeof(dtMeshHeader)) + align(12 * std::size_t(h.vertCount)) +
                               align(sizeof(dtPoly) * std::size_t(h.polyCount)) +
                               align(sizeof(dtLink) * std::size_t(h.maxLinkCount));
        return reinterpret_cast<dtPolyDetail*>(tile.data() + at);
    };
    struct Case {
        const char* what;
        std::function<void(NavBake&)> craft;
    };
    const Case cases[] = {
        // Found by the cache's fuzz harness: Detour read through a null pointer looking for a height.
        {"a ground polygon without detail triangles", [&](NavBake& b) { firstDetail(b.tiles[0])->triCount = 0; }},
        {"detail triangles with one corner three times",
         [&](NavBake& b) {
             dtPolyDetail* d = firstDetail(b.tiles[0]);
             const dtMeshHeader& h = *header(b.tiles[0]);
             auto* tris = reinterpret_cast<std::uint8_t*>(d + h.detailMeshCount) + 12 * std::size_t(h.detailVertCount);
             for (unsigned t = 0; t < d->triCount; ++t) std::memset(tris + 4 * (d->triBase + t), 0, 4);
         }},
        {"a vertex a light year away", [&](NavBake& b) { reinterpret_cast<float*>(header(b.tiles[0]) + 1)[0] = 9.46e15f; }},
        {"a polygon count of 100000", [&](NavBake& b) { header(b.tiles[0])->polyCount = 100000; }},
        {"more vertices than bytes", [&](NavBake& b) { header(b.tiles[0])->vertCount += 1000; }},
        {"a negative link count", [&](NavBake& b) { header(b.tiles[0])->maxLinkCount = -1; }},
        {"a corner past the vertices", [&](NavBake& b) { firstPoly(b.tiles[0])->verts[0] = 60000; }},
        {"a neighbour past the polygons", [&](NavBake& b) { firstPoly(b.tiles[0])->neis[0] = 30000; }},
        {"a tile limit of 2^30", [](NavBake& b) { b.maxTiles = 1 << 30; }},
        {"a tile shorter than its header", [](NavBake& b) { b.tiles[0].resize(8); }},
        {"an origin that is not a number", [](NavBake& b) { b.origin[0] = std::nanf(""); }},
    };
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavBake crafted = *bake;
        c.craft(crafted);
        const auto bytes = NavBakeCache::EncodeFile(key, crafted);
        EXPECT_FALSE(NavBakeCache::DecodeFile(bytes, key, why));
        ASSERT_TRUE(::Files::WriteAtomic(file.string(), bytes));
        NavBakeCache::ClearMemory();
        logged.clear();
        ASSERT_TRUE(s->BuildNavMesh());
        EXPECT_EQ(Route(), route);
        EXPECT_EQ(Read(file), goodBytes) << "baked anew and written again";
        EXPECT_TRUE(!logged.empty() && logged[0].find(file.string()) != std::string::npos) << "the refusal names the file";
    }
    Log::SetCapture(nullptr);
}

// A link where the cache folder or a cache file belongs sends nothing out of the data folder.
TEST_F(NavBakeCacheTest, LinksInTheCacheFolderAreNotFollowed) {
    NavMeshSurface* s = Surface();
    const auto route = Route();
    const fs::path folder = dataFolder().path() / "navmesh";
    const fs::path file = Files().at(0);
    TempFolder elsewhere;
    const fs::path victim = elsewhere / "victim";
    std::ofstream(victim) << "precious";

    // The cache file's temporary as a link to another file: the write does not truncate it.
    fs::create_symlink(victim, file.string() + ".tmp");
    fs::remove(file);
    NavBakeCache::ClearMemory();
    ASSERT_TRUE(s->BuildNavMesh());
    EXPECT_EQ(Route(), route);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");

    // The whole folder as a link elsewhere: nothing is written there, and the level still bakes.
    fs::remove_all(folder);
    fs::create_directory_symlink(elsewhere.path(), folder);
    NavBakeCache::ClearMemory();
    ASSERT_TRUE(s->BuildNavMesh());
    EXPECT_EQ(Route(), route);
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(elsewhere.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "only the victim";
}
}  // namespace
