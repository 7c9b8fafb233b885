#pragma once
// Builds the navigation mesh of its scene (or of the tree under `root`) from the static colliders:
// enabled, non-trigger colliders that do not move with a non-kinematic Rigidbody and do not belong to
// an agent. The build runs at Start (or earlier, when an agent needs the mesh first) and again on
// every BuildNavMesh call; agents on the old mesh are placed on the new one. Disabling the surface
// drops its mesh and takes its agents off.
#include <cstdint>
#include <memory>

#include "platform/core/Scene.h"

class NavMeshData;

class NavMeshSurface : public Component {
public:
    NavMeshSurface();  // out of line: the mesh data type is only known to the sources
    ~NavMeshSurface() override;
    Ref<SceneObject> root;      // null: the whole scene
    float agentRadius = 0.5f;   // clearance kept from walls
    float agentHeight = 2;      // headroom needed
    float maxClimb = 0.4f;      // highest step walked up
    float maxSlope = 45;        // steepest walkable slope, degrees
    float cellSize = 0.2f;      // horizontal resolution
    float cellHeight = 0.1f;    // vertical resolution
    int tileSize = 128;         // cells per tile side
    float minRegionArea = 2;    // walkable islands smaller than this (square metres) are dropped
    int layerMask = -1;         // layers of the colliders that count at all
    int walkableMask = -1;      // layers that may be walked on; colliders on the others only block
    bool buildOnStart = true;

    // Builds now; false (with the reason logged) when nothing walkable came out, which also drops the
    // previous mesh.
    bool BuildNavMesh();
    // Drops the mesh; agents on it stop until a mesh is built again.
    void RemoveData();
    bool hasData() const { return data_ != nullptr; }
    float lastBuildMilliseconds() const { return lastBuildMs_; }
    int polygonCount() const { return polygons_; }
    // Engine side: the built mesh, null while there is none.
    NavMeshData* navData() const { return data_.get(); }

    static void Describe(TypeBuilder<NavMeshSurface>& t);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    friend class NavAgentSystem;
    std::unique_ptr<NavMeshData> data_;
    float lastBuildMs_ = 0;
    int polygons_ = 0;
    bool attempted_ = false;  // a build ran (or failed) since the surface was enabled
};
