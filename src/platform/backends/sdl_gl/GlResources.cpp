/*
 * Turns CPU-side pixels, meshes and generated patterns into GL objects, and reuses them until
 * their data, size or owner changes. The texture and model caches hold weak references, so a dead
 * owner's GL memory is released when Prune runs. GlMeshes::Init has to come before a model is
 * looked up, because a model's vertex array is tied to the instance buffer stored there. The calls
 * need a current GL context and leave bindings changed, so callers cannot count on what was bound
 * before.
 */
#include "platform/backends/sdl_gl/GlResources.h"

#include <cstddef>

#include "platform/backends/sdl_gl/GlShaders.h"
#include "platform/render/FrameData.h"
#include "platform/render/SurfaceTextures.h"

void GlTextures::Init() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps. With just one level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

bool GlTextures::Bind(const Texture2D* tex, const std::shared_ptr<const Texture2D>& owner) {
    glActiveTexture(GL_TEXTURE0);
    if (tex) tex->Ready();
    // A 64 by 64 image with 4 channels needs 16384 bytes. With fewer, the upload would read past
    // the end of pixels, so white is bound instead.
    if (!tex || tex->width <= 0 || tex->height <= 0 ||
        tex->pixels.size() < static_cast<std::size_t>(tex->width * tex->height * tex->channels)) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return false;
    }
    Entry& e = entries_[tex->id];
    // An expired weak pointer and one that was never set look alike, hence the flag. An entry
    // bound without an owner stays untracked, and Prune leaves it for Destroy.
    if (owner && !e.tracked) {
        e.owner = owner;
        e.tracked = true;
    }
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    bool alpha = tex->channels == 1;
    if (e.version != tex->version) {
        // GL assumes rows padded to 4 bytes by default. A one-channel image 5 texels wide would be
        // read 8 bytes per row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (alpha)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex->width, tex->height, 0, GL_RED, GL_UNSIGNED_BYTE, tex->pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->pixels.data());
        // Minified lookups read the smaller levels, which would keep showing the old image if they
        // were not rebuilt after an upload.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        e.version = tex->version;
    }
    return alpha;
}

void GlTextures::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.tracked && it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            // Erasing returns the next entry, so the loop steps forward itself only when it keeps
            // one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlTextures::Destroy() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.id);
    entries_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

// Each attribute pointer captures the buffer bound at that moment, so GL_ARRAY_BUFFER may be
// rebound afterwards. The buffer must hold tightly packed InstanceData, since the stride is its
// size.
void BindInstanceAttributes(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A mat4 attribute fills four consecutive slots, one column each: i = 2 sets slot 5, 32 bytes
    // into the model matrix.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(GlSlot::Model + i);
        glVertexAttribPointer(GlSlot::Model + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offsetof(InstanceData, model) + sizeof(float) * 4 * i));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(GlSlot::Model + i, 1);
    }
    glEnableVertexAttribArray(GlSlot::Color);
    glVertexAttribPointer(GlSlot::Color, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(GlSlot::Color, 1);
    glEnableVertexAttribArray(GlSlot::Emission);
    glVertexAttribPointer(GlSlot::Emission, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(offsetof(InstanceData, emission)));
    glVertexAttribDivisor(GlSlot::Emission, 1);
    glEnableVertexAttribArray(GlSlot::Surface);
    glVertexAttribPointer(GlSlot::Surface, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(offsetof(InstanceData, surface)));
    glVertexAttribDivisor(GlSlot::Surface, 1);
}

namespace {
// Returns with the new vertex array still bound; both callers unbind it when they are done.
GlMesh Upload(const MeshData& data, GLuint instanceBuffer) {
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(GlSlot::Position);
    glVertexAttribPointer(GlSlot::Position, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(GlSlot::Normal);
    glVertexAttribPointer(GlSlot::Normal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(GlSlot::Uv);
    glVertexAttribPointer(GlSlot::Uv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, unlike the GL_ARRAY_BUFFER one, so it must be made
    // while m.vao is bound and left in place.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    BindInstanceAttributes(instanceBuffer);
    return m;
}

// Leaves the shared instance buffer alone. Resetting the names to 0 makes a second call harmless,
// as GL ignores 0 when deleting.
void Free(GlMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
    m = GlMesh();
}
}  // namespace

void GlMeshes::Init(GLuint instanceBuffer) {
    instanceBuffer_ = instanceBuffer;
    // This mirrors the index in Get: were kMeshLods 3, i = 7 would be primitive 2 at level 1, and
    // 2 * 3 + 1 is 7 again.
    for (int i = 0; i < kPrimitiveMeshCount * kMeshLods; ++i)
        meshes_[static_cast<std::size_t>(i)] =
            Upload(PrimitiveMeshData(static_cast<PrimitiveMesh>(i / kMeshLods), i % kMeshLods), instanceBuffer);
    // Otherwise a later index buffer binding would be recorded in the last mesh's vertex array.
    glBindVertexArray(0);
}

// A model ignores both `m` and `lod`. The reference survives later insertions, but not a Prune or
// Destroy that frees its entry.
const GlMesh& GlMeshes::Get(PrimitiveMesh m, int lod, const std::shared_ptr<const MeshData>& model) {
    if (!model) return Get(m, lod);
    auto it = models_.find(model.get());
    // An entry whose mesh is gone may share the address of a new one: upload again.
    if (it != models_.end() && it->second.owner.expired()) {
        Free(it->second.mesh);
        models_.erase(it);
        it = models_.end();
    }
    if (it == models_.end()) {
        it = models_.emplace(model.get(), ModelEntry{Upload(*model, instanceBuffer_), model}).first;
        glBindVertexArray(0);
    }
    return it->second.mesh;
}

void GlMeshes::Prune() {
    for (auto it = models_.begin(); it != models_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        Free(it->second.mesh);
        it = models_.erase(it);
    }
}

void GlMeshes::Destroy() {
    for (GlMesh& m : meshes_) Free(m);
    for (auto& [key, e] : models_) Free(e.mesh);
    models_.clear();
}

void GlStream::Create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
}

void GlStream::Upload(const void* vertices, std::size_t vertexBytes, const void* indices, std::size_t indexBytes) {
    // Bound first so that the index buffer binding lands in this vertex array, which stays bound
    // for the draw.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
}

void GlStream::Destroy() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

namespace {
// One mip level per lookup, not a blend of two: half the texel reads, on every shaded pixel.
void RepeatMipmapped(GLenum target) {
    glGenerateMipmap(target);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
}  // namespace

void GlSurfaces::Ensure(int size) {
    if (size == size_) return;
    Destroy();
    // Set after Destroy, which resets it to 0.
    size_ = size;
    // Pattern 0 has no layer, so pattern p sits in layer p - 1, which is how kLitFs looks it up.
    const int layers = kSurfacePatternCount - 1;
    std::vector<std::uint8_t> albedo, relief;
    for (int p = 1; p <= layers; ++p) {
        SurfaceImage img = SurfaceTextures::Make(static_cast<SurfacePattern>(p), size);
        // Layers are appended in pattern order into one block. At size 256 a layer takes 262144
        // bytes, so pattern 3 starts at byte 524288.
        albedo.insert(albedo.end(), img.albedo.begin(), img.albedo.end());
        relief.insert(relief.end(), img.relief.begin(), img.relief.end());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto [id, pixels] : {std::pair{&albedo_, &albedo}, std::pair{&relief_, &relief}}) {
        glGenTextures(1, id);
        glBindTexture(GL_TEXTURE_2D_ARRAY, *id);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
        RepeatMipmapped(GL_TEXTURE_2D_ARRAY);
    }
    std::vector<std::uint8_t> clouds = SurfaceTextures::Clouds(size);
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clouds.data());
    RepeatMipmapped(GL_TEXTURE_2D);
}

void GlSurfaces::Bind() const {
    glActiveTexture(GL_TEXTURE0 + GlUnit::SurfaceAlbedo);
    glBindTexture(GL_TEXTURE_2D_ARRAY, albedo_);
    glActiveTexture(GL_TEXTURE0 + GlUnit::SurfaceRelief);
    glBindTexture(GL_TEXTURE_2D_ARRAY, relief_);
    glActiveTexture(GL_TEXTURE0 + GlUnit::Clouds);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    // Leaves unit 0 active, so a later plain glBindTexture does not replace the clouds.
    glActiveTexture(GL_TEXTURE0);
}

void GlSurfaces::Destroy() {
    for (GLuint* id : {&albedo_, &relief_, &clouds_})
        if (*id) {
            glDeleteTextures(1, id);
            *id = 0;
        }
    // Makes the next Ensure with a non-zero size rebuild everything.
    size_ = 0;
}

void GlShadowTarget::Ensure(int texels) {
    if (fbo && texels == size) return;
    Destroy();
    size = texels;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, texels, texels, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps a filtered lookup at the border from blending in depths from the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the outcome of a test instead of a depth: against a stored 0.45, a
    // reference of 0.40 passes and reads 1 (lit), while 0.50 fails and reads 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // There is no colour attachment, so drawing and reading colour are switched off to keep the
    // framebuffer complete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // Goes back to the default framebuffer, not to whichever one was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlShadowTarget::Destroy() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteTextures(1, &depth);
    fbo = depth = 0;
    size = 0;
}
