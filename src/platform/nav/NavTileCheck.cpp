/*
 * Decides whether a block of bytes can be handed to Detour as a navigation tile, and gives the
 * first reason when it cannot. The header is copied out and its counts bounded first, because the
 * array offsets are computed from them. The computed end must then equal the size of the block,
 * and only after that are arrays copied out and examined. Later checks index with values that
 * earlier ones have bounded, so their order matters. On success the reason string is left
 * untouched.
 */
#include "platform/nav/NavTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {
// Rounds up to a multiple of four, the padding Detour puts after each array: 5 becomes 8, and 8
// stays 8.
constexpr std::uint64_t Align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

// Far past any level, and small enough that squared distances between points stay finite: Detour
// takes the nearest edge by comparing them, and with none smaller than the float maximum it reads
// through a null pointer.
constexpr float kMaxCoordinate = 1e7f;

// The comparison is written negated so that NaN fails too, since comparing with NaN is false. An
// empty array passes.
bool Finite(const float* f, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!(std::fabs(f[i]) <= kMaxCoordinate)) return false;
    return true;
}

// Copies of the tile's arrays, so that checking reads nothing unaligned.
template <class T>
std::vector<T> ArrayAt(std::span<const std::uint8_t> tile, std::uint64_t offset, int count) {
    // Nothing here checks the range: the caller must already know that offset and count fit the
    // tile. A count of zero gives an empty vector and skips the copy.
    std::vector<T> out(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(out.data(), tile.data() + offset, sizeof(T) * out.size());
    return out;
}

struct Layout {
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

// Byte offsets in the order Detour lays the arrays out. The header takes 100 bytes, so vertices
// start at 100, and four of them (48 bytes) put the polygons at 148. Counts must not be negative
// here, as the unsigned casts would turn them into huge sizes.
Layout LayoutOf(const dtMeshHeader& h) {
    Layout l{};
    l.verts = Align4(sizeof(dtMeshHeader));
    l.polys = l.verts + Align4(sizeof(float) * 3 * std::uint64_t(h.vertCount));
    l.links = l.polys + Align4(sizeof(dtPoly) * std::uint64_t(h.polyCount));
    l.detailMeshes = l.links + Align4(sizeof(dtLink) * std::uint64_t(h.maxLinkCount));
    l.detailVerts = l.detailMeshes + Align4(sizeof(dtPolyDetail) * std::uint64_t(h.detailMeshCount));
    l.detailTris = l.detailVerts + Align4(sizeof(float) * 3 * std::uint64_t(h.detailVertCount));
    l.bvTree = l.detailTris + Align4(4 * std::uint64_t(h.detailTriCount));
    l.offMesh = l.bvTree + Align4(sizeof(dtBVNode) * std::uint64_t(h.bvNodeCount));
    l.end = l.offMesh + Align4(sizeof(dtOffMeshConnection) * std::uint64_t(h.offMeshConCount));
    return l;
}

bool Fail(std::string& why, const char* what) {
    why = what;
    return false;
}

bool HeaderIsSound(const dtMeshHeader& h, int maxPolys, std::string& why) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return Fail(why, "not a tile of this version");
    // Each count is at most what 16-bit indices reach, so the sizes below cannot overflow.
    constexpr int kMax = 0xFFFF;
    for (int n : {h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount, h.bvNodeCount,
                  h.offMeshConCount})
        if (n < 0 || n > kMax * 8) return Fail(why, "a count out of range");
    // Polygon corners are 16-bit indices, so the vertex count gets a tighter limit than the other
    // counts above.
    if (h.polyCount < 1 || h.polyCount > maxPolys || h.vertCount > kMax) return Fail(why, "a polygon count out of range");
    // The base is checked before it is subtracted, so the difference cannot be negative: 10
    // polygons with base 8 leave room for 2 connections. The limit on detail meshes is what lets
    // DetailIsSound use one index for both arrays.
    if (h.detailMeshCount > h.polyCount || h.offMeshBase < 0 || h.offMeshBase > h.polyCount ||
        h.offMeshConCount > h.polyCount - h.offMeshBase)
        return Fail(why, "detail or off-mesh counts that do not fit the polygons");
    const float floats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                            h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
    if (!Finite(floats, std::size(floats)) || h.bvQuantFactor < 0) return Fail(why, "a bound out of range");
    return true;
}

bool PolysAreSound(const dtMeshHeader& h, const std::vector<dtPoly>& polys, std::string& why) {
    for (std::size_t i = 0; i < polys.size(); ++i) {
        const dtPoly& p = polys[i];
        const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (p.getType() > DT_POLYTYPE_OFFMESH_CONNECTION) return Fail(why, "a polygon of no known kind");
        // An off-mesh connection has two end points, a ground polygon at least three corners. The
        // upper limit also keeps the corner loop below inside the fixed arrays of dtPoly.
        if (p.vertCount < (offMesh ? 2 : 3) || p.vertCount > DT_VERTS_PER_POLYGON)
            return Fail(why, "a polygon with a wrong number of corners");
        // Ground polygons are read with their detail mesh of the same index, off-mesh ones from offMeshBase on.
        if (!offMesh && static_cast<int>(i) >= h.detailMeshCount) return Fail(why, "a polygon without its detail mesh");
        if (offMesh && static_cast<int>(i) < h.offMeshBase) return Fail(why, "an off-mesh link before its base");
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return Fail(why, "a polygon corner past the vertices");
            const unsigned short n = p.neis[j];
            // Zero means no neighbour and other internal values are the polygon index plus one, so
            // with 10 polygons the value 10 is valid and names polygon 9.
            if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount) return Fail(why, "a neighbour past the polygons");
            // With the external flag set, the low byte is a side from 0 to 7 of the tile; 0xFF is
            // let through as well.
            if ((n & DT_EXT_LINK) && (n & 0xFF) > 7 && (n & 0xFF) != 0xFF) return Fail(why, "a neighbour on no side");
        }
    }
    return true;
}

bool DetailIsSound(const dtMeshHeader& h, const std::vector<dtPoly>& polys, const std::vector<dtPolyDetail>& details,
                   std::span<const std::uint8_t> tris, std::string& why) {
    for (std::size_t i = 0; i < details.size(); ++i) {
        const dtPolyDetail& d = details[i];
        // Widened to 64 bits before adding, because a base near the 32-bit maximum would wrap
        // round to a small sum and pass.
        if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h.detailTriCount))
            return Fail(why, "a detail mesh past its vertices or triangles");
        // Triangle corners number the polygon's own corners first, then its extra detail vertices:
        // 5 corners and 2 extra vertices allow 0 to 6.
        const int corners = polys[i].vertCount + d.vertCount;
        bool proper = false;  // one triangle with three different corners
        for (unsigned t = 0; t < d.triCount; ++t) {
            // triBase counts triangles, and each takes four bytes, of which the first three are
            // corners.
            const std::uint8_t* tri = &tris[(d.triBase + t) * 4];
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= corners) return Fail(why, "a detail triangle past its corners");
            proper |= tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2];
        }
        // Detour finds heights and nearest points on a ground polygon through the edges of its
        // triangles, and reads through a null pointer when it finds no edge to measure.
        if (!proper && polys[i].getType() == DT_POLYTYPE_GROUND)
            return Fail(why, "a ground polygon without a proper detail triangle");
    }
    return true;
}

bool TreeIsSound(const dtMeshHeader& h, const std::vector<dtBVNode>& nodes, std::string& why) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int index = nodes[i].i;
        // A value of zero or more marks a leaf and is its polygon index; a negative one is the
        // number of nodes to skip, so an escape moves at least one node forward. In a tree of 10,
        // node 7 may hold -3, which lands exactly on the end, but not -4.
        if (index >= 0 && index >= h.polyCount) return Fail(why, "a tree leaf past the polygons");
        // An escape jumps forward within the tree; the walk stops at its end.
        if (index < 0 && std::int64_t(-std::int64_t(index)) > std::int64_t(nodes.size() - i))
            return Fail(why, "a tree escape past the end");
        for (int k = 0; k < 3; ++k)
            if (nodes[i].bmin[k] > nodes[i].bmax[k]) return Fail(why, "a tree node with inverted bounds");
    }
    return true;
}

bool OffMeshIsSound(const dtMeshHeader& h, const std::vector<dtPoly>& polys,
                    const std::vector<dtOffMeshConnection>& links, std::string& why) {
    for (const auto& c : links) {
        // The range is tested first, since the type test indexes the polygons with the same value.
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount ||
            polys[c.poly].getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
            return Fail(why, "an off-mesh link naming no off-mesh polygon");
        // The six floats are the two end points, three coordinates each. The radius only has to be
        // finite and is not held to the coordinate limit.
        if (!Finite(c.pos, 6) || !std::isfinite(c.rad)) return Fail(why, "an off-mesh link that is not a number");
        if (c.side > 7 && c.side != 0xFF) return Fail(why, "an off-mesh link on no side");
    }
    return true;
}
}  // namespace

bool NavTileIsSound(std::span<const std::uint8_t> tile, int maxPolys, std::string& why) {
    dtMeshHeader h;
    if (tile.size() < sizeof h) return Fail(why, "shorter than a tile header");
    // Copied rather than cast, because the bytes may not be aligned for the header type.
    std::memcpy(&h, tile.data(), sizeof h);
    if (!HeaderIsSound(h, maxPolys, why)) return false;
    const Layout l = LayoutOf(h);
    // Equality refuses trailing bytes as well as missing ones, and it is what keeps the array
    // copies and the subspan below within the tile.
    if (l.end != tile.size()) return Fail(why, "counts that do not add up to the tile's size");
    const auto verts = ArrayAt<float>(tile, l.verts, h.vertCount * 3);
    const auto detailVerts = ArrayAt<float>(tile, l.detailVerts, h.detailVertCount * 3);
    if (!Finite(verts.data(), verts.size()) || !Finite(detailVerts.data(), detailVerts.size()))
        return Fail(why, "a vertex out of range");
    const auto polys = ArrayAt<dtPoly>(tile, l.polys, h.polyCount);
    const auto details = ArrayAt<dtPolyDetail>(tile, l.detailMeshes, h.detailMeshCount);
    const auto nodes = ArrayAt<dtBVNode>(tile, l.bvTree, h.bvNodeCount);
    const auto links = ArrayAt<dtOffMeshConnection>(tile, l.offMesh, h.offMeshConCount);
    // Single bytes need no alignment, so the triangles are viewed in place instead of copied.
    const auto tris = tile.subspan(l.detailTris, std::size_t(h.detailTriCount) * 4);
    // The chain stops at the first failure, so DetailIsSound sees only corner counts that
    // PolysAreSound has accepted.
    return PolysAreSound(h, polys, why) && DetailIsSound(h, polys, details, tris, why) && TreeIsSound(h, nodes, why) &&
           OffMeshIsSound(h, polys, links, why);
}
