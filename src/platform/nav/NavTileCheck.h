#pragma once
// Checks a tile of Detour data read from outside (the bake cache in the data folder) before Detour
// sees it: Detour trusts every count and index in a tile, and a count that does not fit the bytes
// sends addTile and every later query past the end of the tile. A tile passes only when its header
// counts add up to exactly its size and every index inside it (polygon vertices and neighbours,
// detail meshes and triangles, tree nodes, off-mesh links) stays within what it indexes.
#include <cstdint>
#include <span>
#include <string>

// `maxPolys`: the most polygons the mesh's references can name in one tile.
bool NavTileIsSound(std::span<const std::uint8_t> tile, int maxPolys, std::string& why);
