// The same static geometry is baked once and reused, from memory or from its file; a file that is
// damaged, or holds another geometry, is never used.
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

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
    // Taken while there is only one file; later the listing alone could not tell which bake came
    // first.
    const fs::path first = Files().at(0);
    // The wall grows to block the old way round on one side.
    auto* wall = SceneManager::Find("Wall")->GetComponent<BoxCollider>();
    // Along z the size goes from 12 to 16, which moves each end out by 2, so the corners of the
    // route must change.
    wall->size = {1, 2, 16};
    ASSERT_TRUE(s->BuildNavMesh());
    auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(Route(), route);
    // The other geometry's bake under the first one's name is not the first one's mesh.
    const fs::path second = files[0] == first ? files[1] : files[0];
    fs::copy_file(second, first, fs::copy_options::overwrite_existing);
    // Back to the first geometry, whose file now holds the other bake. Route() must match the
    // first route, not the one round the longer wall.
    wall->size = {1, 2, 12};
    NavBakeCache::ClearMemory();
    ASSERT_TRUE(s->BuildNavMesh());
    EXPECT_EQ(Route(), route);
}
}  // namespace
