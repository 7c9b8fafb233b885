/*
 * Bakes world triangles into Detour tiles with Recast and makes a live mesh from them. Build asks
 * NavBakeCache first; without a usable hit it runs Bake, which calls BuildTile for each square of
 * a grid over the geometry, then Instantiate, and stores the bake only once Detour has accepted
 * it. Cached and fresh bakes both pass through Instantiate, so NavBake has to hold all that a mesh
 * needs. A failure comes back as a null mesh with an error text.
 */
#include "platform/nav/NavBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/nav/NavBakeCache.h"

void NavMeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }

namespace {
// Recast's messages go to our log; warnings are noise for players.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::Error(std::string("navigation mesh: ") + msg);
    }
};

// These deleters let unique_ptr own Recast's objects, so every early return in BuildTile frees
// what was built so far. Memory from Recast's alloc functions has to go back through its matching
// free functions.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDel {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyDel {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkFlag = 1;  // polygons need a flag, or the default query filter refuses them

rcConfig BaseConfig(const NavBuildSettings& s) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up so the agent is never taken as smaller than it is; climb rounds
    // down so no step exceeds maxClimb. The defaults give 2 / 0.1 = 20 cells of height, 0.4 / 0.1
    // = 4 of climb, and 0.5 / 0.2 = 2.5, so 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Recast wants edge lengths in cells and region sizes in cell counts, hence the division by
    // the cell size here and by its square below.
    cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(20 / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Erosion eats walkableRadius cells inward from the edge of the field, so the field must reach
    // further than the tile. A radius of 3 gives a border of 6 and a field of 128 + 12 = 140 cells
    // a side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// One tile's polygons as Detour data; null when the tile holds nothing walkable.
unsigned char* BuildTile(BuildContext& ctx, const NavGeometry& g, const NavBuildSettings& s, rcConfig cfg,
                         int tx, int ty, int& dataSize, int& polys, bool& failed) {
    // Neighbouring fields overlap by their borders, so each tile sees the geometry across its
    // edge. With 0.2 cells, 128 per tile and a border of 6, tile 1 spans 25.6 to 51.2 from the
    // origin but is rasterized from 24.4 to 52.4.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = g.bmin.x + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = g.bmin.y;
    cfg.bmin[2] = g.bmin.z + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = g.bmin.x + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = g.bmax.y;
    cfg.bmax[2] = g.bmin.z + static_cast<float>(ty + 1) * tileWorld + border;
    // A null return means two things, told apart by `failed`: true for an error, false for an
    // empty tile. It is therefore raised before each run of Recast calls and lowered before each
    // test for emptiness.
    failed = true;
    std::unique_ptr<rcHeightfield, HeightfieldDel> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Walkability comes from the geometry's own marks, not from cfg.walkableSlopeAngle. Unwalkable
    // triangles are still rasterized, so they block.
    std::vector<unsigned char> areas(g.walkable.size());
    for (std::size_t i = 0; i < areas.size(); ++i) areas[i] = g.walkable[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), static_cast<int>(g.verts.size() / 3), g.tris.data(),
                              areas.data(), g.triangleCount(), *solid, cfg.walkableClimb))
        return nullptr;
    // This filter can make spans walkable (low kerbs and steps), while the next two only take
    // walkability away, so they run after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    // The compact field holds all that the later steps need, so the larger one is freed early.
    solid.reset();
    // Erosion comes first so that the agent's centre can go anywhere on the result; the regions
    // are then grown from the distance field, which must exist by then.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
    failed = false;
    if (cset->nconts == 0) return nullptr;
    failed = true;
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    failed = false;
    if (pmesh->npolys == 0) return nullptr;
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkFlag;
    }
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    p.tileX = tx;
    p.tileY = ty;
    // Recast has already taken the border off these bounds, so they are the tile's own; cfg.bmin
    // and cfg.bmax still include it.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
        // Too many vertices for one tile; a smaller tile size fixes it.
        failed = true;
        return nullptr;
    }
    // The caller owns the returned buffer and must release it with dtFree.
    polys = pmesh->npolys;
    return data;
}

// The smallest number of bits whose power of two is at least v: 6 gives 3, 1 gives 0.
int BitsFor(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}
// Every tile baked with Recast, kept as Detour data; `error` set when the bake fails.
bool Bake(const NavGeometry& g, const NavBuildSettings& s, NavBake& out, std::string& error) {
    if (g.empty()) {
        error = "no static geometry to build on";
        return false;
    }
    // Written as !(x > 0) so that NaN is refused as well as zero and negatives; BaseConfig divides
    // by both cell sizes.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || s.tileSize < 16 || !(s.agentHeight > 0) || s.agentRadius < 0) {
        error = "cell size, cell height, agent height must be positive and tile size at least 16";
        return false;
    }
    rcConfig cfg = BaseConfig(s);
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // At least one tile each way, even for geometry with no extent on that axis. An area of 60 by
    // 40 with tiles of 25.6 gives 3 by 2, so 6 tiles and 3 bits.
    const int tw = std::max(1, static_cast<int>(std::ceil((g.bmax.x - g.bmin.x) / tileWorld)));
    const int th = std::max(1, static_cast<int>(std::ceil((g.bmax.z - g.bmin.z) / tileWorld)));
    const int tileBits = BitsFor(static_cast<unsigned>(tw * th));
    if (tileBits > 14) {
        error = "the area needs too many tiles; raise the tile size or the cell size";
        return false;
    }
    out.origin = {g.bmin.x, g.bmin.y, g.bmin.z};
    out.tileWidth = out.tileHeight = tileWorld;
    // Tile and polygon indices share 22 bits, leaving 10 of a 32-bit Detour reference for its
    // salt. Three tile bits give 8 tiles of up to 524288 polygons; the limit of 14 bits leaves 256
    // per tile.
    out.maxTiles = 1 << tileBits;
    out.maxPolys = 1 << (22 - tileBits);
    BuildContext ctx;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            int size = 0, polys = 0;
            bool failed = false;
            unsigned char* data = BuildTile(ctx, g, s, cfg, tx, ty, size, polys, failed);
            const std::string tile = "tile " + std::to_string(tx) + "," + std::to_string(ty);
            if (failed) {
                error = tile + " failed to build";
                return false;
            }
            // Empty tiles are left out, so an index into out.tiles says nothing about grid
            // position; that is kept in the tile's data.
            if (!data) continue;
            out.tiles.emplace_back(data, data + size);
            // The bake has its own copy by now, and freeing before the polygon check means its
            // early return leaks nothing.
            dtFree(data);
            if (polys > out.maxPolys) {
                error = tile + " has too many polygons";
                return false;
            }
            out.polygons += polys;
        }
    if (out.polygons == 0) {
        error = "nothing walkable was found";
        return false;
    }
    return true;
}

}  // namespace

NavBuildResult NavBuilder::Instantiate(const NavBake& bake) {
    NavBuildResult out;
    NavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    for (int i = 0; i < 3; ++i) params.orig[i] = bake.origin[static_cast<std::size_t>(i)];
    params.tileWidth = bake.tileWidth;
    params.tileHeight = bake.tileHeight;
    params.maxTiles = bake.maxTiles;
    params.maxPolys = bake.maxPolys;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        out.error = "could not set up the navigation mesh";
        return out;
    }
    for (const auto& tile : bake.tiles) {
        const int size = static_cast<int>(tile.size());
        // Allocated with dtAlloc because DT_TILE_FREE_DATA makes Detour release it with dtFree. It
        // is a copy because Detour writes links into a tile's data, and the bake must stay as it
        // was for the cache.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!data) {
            out.error = "no memory for the navigation mesh";
            return out;
        }
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // Detour takes ownership only when addTile succeeds, so a refused buffer is still ours
            // to free.
            dtFree(data);
            out.error = "tile " + std::to_string(out.tiles) + " did not fit";
            return out;
        }
        ++out.tiles;
    }
    out.polygons = bake.polygons;
    // Handed over last: on every earlier return out.mesh stays null, and the local pointer frees
    // the tiles already added.
    out.mesh = std::move(mesh);
    return out;
}

NavBuildResult NavBuilder::Build(const NavGeometry& g, const NavBuildSettings& s) {
    const std::vector<std::uint8_t> key = NavBakeCache::KeyOf(g, s);
    if (auto cached = NavBakeCache::Find(key)) {
        NavBuildResult out = Instantiate(*cached);
        // A cached bake that Detour refuses is not an error for the caller; control falls through
        // to a fresh bake.
        if (out.mesh) return out;
    }
    NavBake bake;
    NavBuildResult out;
    if (!Bake(g, s, bake, out.error)) return out;
    out = Instantiate(bake);
    if (out.mesh) NavBakeCache::Store(key, bake);
    return out;
}
