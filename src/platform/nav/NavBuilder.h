#pragma once
// Builds a tiled Detour navigation mesh from world triangles with Recast.
#include <memory>
#include <string>

#include "platform/nav/NavGeometry.h"

class dtNavMesh;
struct NavBake;

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float maxClimb = 0.4f;
    float maxSlope = 45;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 128;        // cells per tile side
    float minRegionArea = 2;   // square metres; smaller islands are dropped
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildResult {
    NavMeshPtr mesh;
    int tiles = 0;
    int polygons = 0;
    std::string error;  // set when mesh is null
};

class NavBuilder {
public:
    static NavBuildResult Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    // A Detour mesh holding copies of a bake's tiles (one checked by NavBakeCache when read from a file).
    static NavBuildResult Instantiate(const NavBake& bake);
};
