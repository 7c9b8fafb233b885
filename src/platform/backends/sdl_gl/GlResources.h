#pragma once
// GL objects the renderer keeps between frames: uploaded textures (by Texture2D id and version),
// the built-in meshes, streamed buffers, the surface patterns and the sun's shadow map.
#include <epoxy/gl.h>
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/Mesh.h"

class GlTextures {
public:
    void Init();
    // Binds `tex` (white for null) on unit 0; returns whether it is alpha-only.
    bool Bind(const Texture2D* tex, const std::shared_ptr<const Texture2D>& owner = nullptr);
    // Frees textures whose CPU side is gone.
    void Prune();
    void Destroy();

private:
    struct Entry {
        GLuint id = 0;
        std::uint32_t version = 0;
        std::weak_ptr<const Texture2D> owner;
        bool tracked = false;
    };
    std::unordered_map<std::uint32_t, Entry> entries_;
    GLuint white_ = 0;
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// A vertex and index buffer pair re-filled every draw (orphaned, so the driver never stalls).
struct GlStream {
    GLuint vao = 0, vbo = 0, ibo = 0;
    void Create();
    void Upload(const void* vertices, std::size_t vertexBytes, const void* indices, std::size_t indexBytes);
    void Destroy();
};

class GlMeshes {
public:
    // Instance attributes (model, colour, emission) read from `instanceBuffer`.
    void Init(GLuint instanceBuffer);
    const GlMesh& Get(PrimitiveMesh m, int lod) const {
        return meshes_[static_cast<std::size_t>(static_cast<int>(m) * kMeshLods + std::clamp(lod, 0, kMeshLods - 1))];
    }
    // A model's mesh, uploaded the first time it is drawn (`model` null: the primitive).
    const GlMesh& Get(PrimitiveMesh m, int lod, const std::shared_ptr<const MeshData>& model);
    // Frees the buffers of model meshes whose CPU side is gone.
    void Prune();
    void Destroy();

private:
    struct ModelEntry {
        GlMesh mesh;
        std::weak_ptr<const MeshData> owner;
    };
    std::array<GlMesh, kPrimitiveMeshCount * kMeshLods> meshes_{};
    std::unordered_map<const MeshData*, ModelEntry> models_;
    GLuint instanceBuffer_ = 0;
};

// The surface patterns as two texture arrays (albedo, relief; one layer per pattern after None) and
// the sky's cloud texture, made at `size` texels the first time a quality level asks for them.
class GlSurfaces {
public:
    void Ensure(int size);
    // Binds the arrays and the clouds on their units (GlUnit).
    void Bind() const;
    void Destroy();

private:
    GLuint albedo_ = 0, relief_ = 0, clouds_ = 0;
    int size_ = 0;
};

// The sun's depth map, read with hardware comparison and filtering (each lookup is a 2x2 blend).
struct GlShadowTarget {
    GLuint fbo = 0, depth = 0;
    int size = 0;
    void Ensure(int texels);
    void Destroy();
};

// Sets up the per-instance attributes of the lit program on the bound vertex array.
void BindInstanceAttributes(GLuint buffer);
