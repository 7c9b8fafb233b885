#pragma once
// Meshes from model files: glTF 2.0 binary (.glb), read by our own reader (GlbReader.h) into the
// engine's coordinates (glTF's +x is mirrored to the engine's left-handed axes, faces rewound, v
// flipped to run up). A model is a list of levels of detail, finest first; each level is a list of
// parts, one per glTF primitive, with its material's colour and base colour texture. Meshes named
// "<name>_LOD<n>" are level n; the others are level 0. Rigid meshes are baked with their node
// transforms; skinned ones keep up to four bone weights a vertex, with the skin's joint names and
// inverse bind matrices, so a renderer can bind them to the transforms the animator moves.
//
// Loading fails, naming the file and the field, for a missing file, anything that is not a .glb,
// any index or range that leaves its array or the binary chunk, a skinned mesh without a skin, a
// joint index past the skin's bones, and more than four weights a vertex. Nothing is read from
// outside the file (no external buffers or images).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/Mesh.h"

struct VertexSkin {
    std::array<std::uint16_t, 4> joints{};
    glm::vec4 weights{0};  // sum to 1
};

struct ModelPart {
    std::shared_ptr<const MeshData> mesh;
    std::vector<VertexSkin> skin;  // one a vertex of a skinned part; empty for a rigid one
    glm::vec4 color{1};
    std::shared_ptr<const Texture2D> texture;  // null: untextured
};

struct ModelLod {
    std::vector<ModelPart> parts;
};

class Model {
public:
    std::string file;
    std::vector<ModelLod> lods;          // finest first, never empty once loaded
    std::vector<std::string> jointNames; // the skin's bones; empty for a rigid model
    std::vector<glm::mat4> inverseBind;  // one per joint
    float boundsRadius = 0;              // around the local origin, over every level

    bool skinned() const { return !jointNames.empty(); }
    // Which level to draw for a bounding sphere of `pixelRadius` pixels on screen: each coarser
    // level takes over below half the size of the one before, from 48 pixels down.
    int LodFor(float pixelRadius) const;
    long long triangles(int lod) const;

    // Asset loading ("models/crate" -> models/crate.glb).
    static std::shared_ptr<Model> LoadAsset(const std::string& path, std::string& error);
};
