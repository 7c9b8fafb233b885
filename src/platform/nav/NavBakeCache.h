#pragma once
// Baked navigation meshes kept by everything they were baked from (the triangles, their walkable
// marks and the build settings), so the same static geometry is baked once: in memory for the run,
// and, once a folder is set, in files there for later runs. A file is used only when it holds the
// very same inputs and its checksum holds and every tile passes NavTileCheck; anything else (another
// version, a torn, damaged or crafted file) is logged and baked anew. Files are written through
// Files::WriteAtomic, so never through a link and never over half a file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavBuilder.h"

// What a bake produced: the mesh's parameters and each tile's Detour data, in the order added.
struct NavBake {
    std::array<float, 3> origin{};
    float tileWidth = 0, tileHeight = 0;
    int maxTiles = 0, maxPolys = 0;
    int polygons = 0;
    std::vector<std::vector<std::uint8_t>> tiles;
};

class NavBakeCache {
public:
    // Every input of a bake, as bytes; equal keys bake equal meshes.
    static std::vector<std::uint8_t> KeyOf(const NavGeometry& g, const NavBuildSettings& s);
    static std::optional<NavBake> Find(const std::vector<std::uint8_t>& key);
    static void Store(const std::vector<std::uint8_t>& key, const NavBake& bake);
    // Empty: memory only.
    static void SetFolder(const std::string& folder);
    // The file a key is kept in; empty without a folder.
    static std::string FileOf(const std::vector<std::uint8_t>& key);
    // Forgets what is held in memory (the files stay).
    static void ClearMemory();

    // A cache file's bytes and back. Decoding checks every count and index of every tile against
    // the file's bytes before Detour may see it (NavTileCheck.h); `why` says what failed.
    static std::vector<std::uint8_t> EncodeFile(const std::vector<std::uint8_t>& key, const NavBake& bake);
    static std::optional<NavBake> DecodeFile(const std::vector<std::uint8_t>& file,
                                             const std::vector<std::uint8_t>& key, std::string& why);
    // Far past any level's bake; a larger file is not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
};
