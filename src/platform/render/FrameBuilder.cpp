/*
 * Turns the scene's renderers, lights and cameras into one CameraFrame per camera: lists of
 * instance groups, billboards and triangle batches to draw. Build refreshes the merged static
 * geometry first, computes the lighting once, then lets the Add methods fill each frame in turn.
 * Things that can share a draw are gathered through maps local to each method, whose values are
 * indices into the frame's lists. Static batches live in static_ and outlast a frame; the camera
 * frames refer to them by index, so both must come from the same Build.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <map>
#include <tuple>

#include "platform/render/Decal.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TrailRenderer.h"

namespace {
// Running hash over raw bytes. It depends on the order of what is added, so the same values must
// be added in the same sequence to compare equal.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's own memory. T must therefore be a plain value: a string would contribute
    // its internal pointers rather than its text, which is why UpdateStatic passes the texture
    // name through Bytes.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// Blended surfaces must be sorted each frame, so only opaque static renderers are merged.
bool InStaticBatch(const MeshRenderer& r) { return r.isStatic && !r.material.transparent; }

// Packs surface kind, tile size and relief. A tiling of zero or less falls back to the pattern's
// own size. The last component is left at 0 for AddMeshes to fill with the horizontal texture
// scroll.
glm::vec4 SurfaceOf(const Material& m) {
    const SurfacePatternInfo& info = SurfaceInfo(m.surface);
    return {static_cast<float>(m.surface), m.tiling > 0 ? m.tiling : info.tileMetres, info.relief, 0};
}

// Lit point lights nearest the main camera, at most kMaxPointLights of them.
void AddPointLights(FrameLighting& l) {
    // Without a main camera, distances are measured from the world origin. The choice is made once
    // per Build, so secondary cameras get the lights nearest the main one, not those nearest
    // themselves.
    Camera* main = Camera::main();
    glm::vec3 eye = main ? main->transform().position() : glm::vec3(0);
    std::vector<std::pair<float, PointLightData>> lit;
    for (Light* light : Light::all()) {
        if (light->type != LightType::Point || light->range <= 0) continue;
        float intensity = light->currentIntensity();
        if (intensity <= 0) continue;
        glm::vec3 p = light->transform().position();
        lit.push_back({glm::distance(p, eye), {glm::vec4(p, light->range), glm::vec4(light->color * intensity, 0)}});
    }
    // Orders by distance alone; lights at equal distance may come out in either order, which
    // matters only at the kMaxPointLights cut.
    std::sort(lit.begin(), lit.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < lit.size() && i < static_cast<std::size_t>(kMaxPointLights); ++i)
        l.points.push_back(lit[i].second);
}

// Settings start from FrameLighting's defaults and are overwritten in stages. The active light
// supplies direction, colour, shadows and ambient; RenderSettings supplies the ambient only when
// no light is active. With neither, the defaults stand.
FrameLighting Lighting() {
    FrameLighting l;
    RenderSettings* s = RenderSettings::active();
    if (Light* light = Light::active()) {
        l.direction = glm::normalize(light->direction());
        l.color = light->color * light->currentIntensity();
        l.ambient = light->ambientColor;
        l.shadows = light->shadows != LightShadows::None;
        l.shadowStrength = std::clamp(light->shadowStrength, 0.f, 1.f);
    } else if (s) {
        l.ambient = s->ambientLight;
    }
    // Copied before the sky-and-ground mode is looked at, so in the other modes surfaces facing up
    // and down get the same ambient. Point lights are added before the early return below because
    // they do not need RenderSettings.
    l.groundAmbient = l.ambient;
    AddPointLights(l);
    if (!s) return l;
    if (s->ambientMode == AmbientMode::SkyAndGround) {
        l.ambient = s->ambientSkyColor;
        l.groundAmbient = s->ambientGroundColor;
    }
    if (s->fog) {
        l.fog = true;
        l.fogColor = s->fogColor;
        l.fogDensity = s->fogDensity;
    }
    l.exposure = s->exposure;
    l.toneMapping = s->toneMapping;
    l.sky = {s->skyTopColor, s->skyHorizonColor, s->skyGroundColor, s->cloudColor, s->sunSize, s->cloudCover};
    return l;
}

using GroupKey = std::tuple<const MeshData*, const Texture2D*, bool, bool>;

// Calls `f(model part or null, mesh, colour, texture)` for each mesh a renderer draws at `lod`: its
// primitive, or its model's parts at that level, tinted by the material and textured by the
// material's texture, else by the part's own.
template <class F>
void ForEachPart(const MeshRenderer& r, int lod, F&& f) {
    const Material& mat = r.material;
    auto own = TextureCache::Get(mat.texture);
    if (!r.model) {
        f(std::shared_ptr<const MeshData>(), PrimitiveMeshData(r.mesh, lod), mat.color, own);
        return;
    }
    const Model& m = *r.model;
    // Levels past the end use the coarsest one: with 3 levels, a lod of 5 becomes 2. The model
    // must have at least one level, or the upper bound would be -1.
    const ModelLod& level = m.lods[static_cast<std::size_t>(std::clamp(lod, 0, static_cast<int>(m.lods.size()) - 1))];
    for (const ModelPart& p : level.parts) f(p.mesh, *p.mesh, mat.color * p.color, own ? own : p.texture);
}

int LodFor(const MeshRenderer& r, float pixelRadius) {
    return r.model ? r.model->LodFor(pixelRadius) : MeshLodFor(r.mesh, pixelRadius);
}

// Index of the last detail level, for models and primitives alike. BuildShadowCasters uses it for
// each caster.
int CoarsestLod(const MeshRenderer& r) { return r.model ? static_cast<int>(r.model->lods.size()) - 1 : kMeshLods - 1; }

// Particles without a texture are soft round dots rather than hard squares.
std::shared_ptr<const Texture2D> SoftDot() {
    // Built on the first call and kept for the life of the program, so its address is a stable key
    // in the billboard map of AddParticles.
    static const std::shared_ptr<const Texture2D> dot = [] {
        auto t = std::make_shared<Texture2D>();
        const int n = 32;
        t->width = t->height = n;
        t->channels = 1;
        t->id = Texture2D::NextId();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1 and takes the distance from the middle. Squaring the
                // falloff softens the rim: pixel (16,16) has d of about 0.044 and stores 232,
                // while corner pixel (0,0) has d of about 1.37, clamps to 0 and stays clear.
                float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / (n * 0.5f) - 1.f);
                float a = std::clamp(1 - d, 0.f, 1.f);
                t->pixels.push_back(static_cast<std::uint8_t>(a * a * 255));
            }
        return t;
    }();
    return dot;
}

// Whether the camera sees the renderer; static ones are merged into batches and drawn whole.
bool Sees(const Camera& cam, const Frustum& frustum, const MeshRenderer& r, FrameStats& stats) {
    if (!cam.RendersLayer(r.gameObject().layer)) return false;
    if (InStaticBatch(r)) return true;
    // xyz is the centre of the bounding sphere and w its radius. Only renderers rejected here
    // count as culled; those hidden by the layer mask do not.
    glm::vec4 b = r.worldBounds();
    if (frustum.SphereVisible(glm::vec3(b), b.w)) return true;
    stats.culled++;
    return false;
}

// Integer division drops an incomplete last triangle, as the index loop in UpdateStatic does.
long long Triangles(const std::vector<std::uint32_t>& indices) { return static_cast<long long>(indices.size() / 3); }

// Counts triangles as submitted for one camera: a mesh's triangles times its instances, and two
// for each billboard. A 12-triangle mesh with 5 instances adds 60.
long long Triangles(const CameraFrame& f, const StaticWorld& world) {
    long long n = 0;
    for (const auto* groups : {&f.opaque, &f.transparent})
        for (const InstanceGroup& g : *groups)
            n += Triangles(g.data().indices) * static_cast<long long>(g.instances.size());
    for (int i : f.staticBatches) n += Triangles(world.batches[static_cast<std::size_t>(i)].indices);
    for (const BillboardGroup& g : f.billboards) n += 2 * static_cast<long long>(g.instances.size());
    for (const TriangleBatch& b : f.triangles) n += Triangles(b.indices);
    return n;
}
}  // namespace

// The frame number must advance before AddMeshes runs, since that stamps visible renderers with
// it.
void FrameBuilder::BeginFrame(FrameStats& stats) {
    ++stats.frame;
    MeshRenderer::SetRenderedFrames(stats.frame);
}

// Advances the frame number as BeginFrame does, but records each camera's frustum and culling mask
// instead of building draw lists. Use it in place of Build for a frame; doing both would count the
// frame twice.
void FrameBuilder::KeepViews(FrameStats& stats) {
    ++stats.frame;
    std::vector<CameraView> views;
    for (Camera* cam : Camera::allCameras()) {
        views.push_back({Frustum::From(cam->projectionMatrix() * cam->worldToCameraMatrix()), cam->cullingMask});
        stats.cameras++;
    }
    MeshRenderer::SetViewedFrame(stats.frame, std::move(views));
}

// The frames keep raw camera pointers, so they are valid only while those cameras exist. Apart
// from the frame number, the counters are added to and not reset here, and a renderer seen by two
// cameras is counted for both.
void FrameBuilder::Build(std::vector<CameraFrame>& frames, FrameStats& stats) {
    UpdateStatic();
    frames.clear();
    BeginFrame(stats);
    FrameLighting lighting = Lighting();
    for (Camera* cam : Camera::allCameras()) {
        CameraFrame& f = frames.emplace_back();
        f.camera = cam;
        f.view = cam->worldToCameraMatrix();
        f.projection = cam->projectionMatrix();
        f.eye = cam->transform().position();
        f.pixelRect = cam->pixelRect();
        f.clearFlags = cam->clearFlags;
        f.background = cam->backgroundColor;
        f.lighting = lighting;
        f.effect = ScreenEffect::For(*cam);
        Frustum frustum = Frustum::From(f.projection * f.view);
        for (std::size_t i = 0; i < static_.batches.size(); ++i)
            if (cam->RendersLayer(static_.batches[i].layer)) f.staticBatches.push_back(static_cast<int>(i));
        AddMeshes(f, frustum, stats);
        AddSprites(f);
        AddDecals(f, frustum);
        AddParticles(f, stats);
        AddRibbons(f);
        AddText(f);
        // Needs the complete list, so it runs after meshes, sprites and decals have been added.
        // Whole groups are ordered by their farthest member, farthest first; the indices held by
        // the Add methods' maps would be wrong after this, but those maps are already gone.
        std::sort(f.transparent.begin(), f.transparent.end(),
                  [](const InstanceGroup& a, const InstanceGroup& b) { return a.farthest > b.farthest; });
        stats.cameras++;
        stats.instancedGroups += static_cast<int>(f.opaque.size() + f.transparent.size());
        stats.staticBatches += static_cast<int>(f.staticBatches.size());
        stats.drawCalls += static_cast<int>(f.opaque.size() + f.transparent.size() + f.staticBatches.size() +
                                            f.billboards.size() + f.triangles.size());
        stats.triangles += Triangles(f, static_);
        // With several active effects, the last camera's values remain in the stats.
        if (f.effect.active) {
            stats.screenEffect = true;
            stats.grayscale = f.effect.grayscale;
            stats.contrast = f.effect.contrast;
        }
    }
    stats.staticRenderers = static_.renderers;
}

// Works in two passes: the first hashes what the merged geometry depends on, the second rebuilds
// all batches only if the hash changed. Any further renderer or material property used in the
// second pass must also be hashed in the first, or changing it would leave old geometry on screen.
void FrameBuilder::UpdateStatic() {
    Hasher h;
    int count = 0;
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!InStaticBatch(*r)) continue;
        ++count;
        h.Add(r->handleIndex());
        h.Add(r->handleGeneration());
        h.Add(r->mesh);
        h.Add(r->model.get());
        h.Add(r->gameObject().layer);
        h.Add(r->material.color);
        h.Add(r->material.emission);
        h.Add(r->material.unlit);
        h.Add(r->material.surface);
        h.Add(r->material.tiling);
        h.Add(r->material.textureOffset);
        h.Add(r->castShadows);
        h.Bytes(r->material.texture.data(), r->material.texture.size());
        h.Add(r->transform().localToWorldMatrix());
    }
    h.Add(count);
    // A version of 0 means nothing has been built yet, so the first build goes ahead even if the
    // hash happens to match.
    if (h.h == static_.signature && static_.version) return;
    static_.signature = h.h;
    static_.version++;
    static_.renderers = count;
    static_.batches.clear();
    std::map<std::tuple<int, const Texture2D*, bool, bool>, std::size_t> index;
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!InStaticBatch(*r)) continue;
        // Unlit surfaces do not cast shadows, the same rule BuildShadowCasters applies to the
        // renderers that are not merged.
        bool casts = r->castShadows && !r->material.unlit;
        glm::mat4 m = r->transform().localToWorldMatrix();
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale
        // (2,1,1), the normal (1,1,0) becomes (0.5,1,0) before it is normalised.
        glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
        glm::vec3 surface(SurfaceOf(r->material));
        // A negative determinant means the transform mirrors the mesh, which reverses the winding
        // of its triangles. Swapping two indices below restores it: with base 10, triangle 0,1,2
        // is stored as 10,12,11.
        bool mirrored = glm::determinant(glm::mat3(m)) < 0;
        ForEachPart(*r, 0, [&](const auto&, const MeshData& mesh, glm::vec4 color, const std::shared_ptr<const Texture2D>& tex) {
            // Only what must be uniform across a draw goes into the key. Colour, emission and
            // surface are written into each vertex, so renderers that differ in those still share
            // a batch.
            auto key = std::make_tuple(r->gameObject().layer, tex.get(), r->material.unlit, casts);
            auto [it, fresh] = index.try_emplace(key, static_.batches.size());
            if (fresh) {
                auto& b = static_.batches.emplace_back();
                b.layer = r->gameObject().layer;
                b.texture = tex;
                b.unlit = r->material.unlit;
                b.castsShadows = casts;
            }
            StaticBatch& b = static_.batches[it->second];
            // Indices of each mesh start at 0, so they are shifted by the number of vertices
            // already in the batch. This must be read before the new vertices are appended.
            auto base = static_cast<std::uint32_t>(b.vertices.size());
            for (const MeshVertex& v : mesh.vertices)
                b.vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1)), glm::normalize(nm * v.normal),
                                      v.uv + r->material.textureOffset, color, r->material.emission, surface});
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                b.indices.push_back(base + mesh.indices[i]);
                b.indices.push_back(base + mesh.indices[i + (mirrored ? 2 : 1)]);
                b.indices.push_back(base + mesh.indices[i + (mirrored ? 1 : 2)]);
            }
        });
    }
}

// Fills the opaque and transparent groups with the renderers that are not merged, one instance per
// model part. Static renderers pass through only to be marked visible.
void FrameBuilder::AddMeshes(CameraFrame& f, const Frustum& frustum, FrameStats& stats) {
    std::map<GroupKey, std::size_t> opaque, transparent;
    // Screen pixels a unit covers one unit in front of the camera, for choosing mesh detail.
    glm::vec3 forward = f.camera->transform().forward();
    // With pixelRect.w at 1080 and a 60 degree field of view this is about 935, so a sphere of
    // radius 1 at distance 10 covers about 94 pixels. An orthographic view does not shrink things
    // with distance, so a huge constant keeps the pixel radius large.
    float pixelsPerUnitAtOne = f.camera->orthographic ? 1e9f : f.pixelRect.w / (2 * std::tan(glm::radians(f.camera->fieldOfView) * 0.5f));
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!Sees(*f.camera, frustum, *r, stats)) continue;
        // Comes before the static check so that merged renderers are marked too; for them the
        // layer test alone decides.
        r->MarkVisible(stats.frame);
        if (InStaticBatch(*r)) continue;
        glm::vec4 b = r->worldBounds();
        const Material& mat = r->material;
        // Depth along the view direction, not straight-line distance. The lower bound keeps the
        // division valid for objects at or behind the eye whose sphere still reaches into the
        // view.
        float distance = std::max(1e-3f, glm::dot(glm::vec3(b) - f.eye, forward));
        int lod = LodFor(*r, b.w / distance * pixelsPerUnitAtOne);
        // Keeps only the fractional part, so a steadily growing offset stays small: 2.25 becomes
        // 0.25 and -0.25 becomes 0.75. The two halves travel in spare components, x in surface.w
        // and y beside the emission.
        const glm::vec2 scroll = glm::fract(mat.textureOffset);
        glm::vec4 surface = SurfaceOf(mat);
        surface.w = scroll.x;
        glm::mat4 model = r->transform().localToWorldMatrix();
        auto& groups = mat.transparent ? f.transparent : f.opaque;
        auto& index = mat.transparent ? transparent : opaque;
        ForEachPart(*r, lod, [&](const std::shared_ptr<const MeshData>& part, const MeshData& mesh, glm::vec4 color,
                                 const std::shared_ptr<const Texture2D>& tex) {
            GroupKey key{&mesh, tex.get(), mat.transparent, mat.unlit};
            // The map stores a position rather than a pointer because the vector may move its
            // groups as it grows. For a key already present, the size passed here is ignored.
            auto [it, fresh] = index.try_emplace(key, groups.size());
            if (fresh) {
                auto& g = groups.emplace_back();
                g.mesh = r->mesh;
                g.lod = lod;
                g.model = part;
                g.texture = tex;
                g.transparent = mat.transparent;
                g.unlit = mat.unlit;
            }
            InstanceGroup& g = groups[it->second];
            g.instances.push_back({model, color, glm::vec4(mat.emission, scroll.y), surface});
            g.farthest = std::max(g.farthest, glm::distance(f.eye, glm::vec3(b)));
            stats.instances++;
        });
    }
    // Blending needs back-to-front order inside a group as well. Instances are compared by the
    // object's origin, the translation column of the matrix, while the group's farthest value uses
    // the centre of the bounds.
    for (auto& g : f.transparent)
        std::sort(g.instances.begin(), g.instances.end(), [&](const InstanceData& a, const InstanceData& b) {
            return glm::distance(f.eye, glm::vec3(a.model[3])) > glm::distance(f.eye, glm::vec3(b.model[3]));
        });
}

// Collects the casters inside a light's volume. Merged static renderers are left out because their
// batches carry their own castsShadows flag. Groups are keyed by mesh alone, since colour, texture
// and surface are not filled in for shadows.
void FrameBuilder::BuildShadowCasters(const Frustum& volume, std::uint32_t layerMask, std::vector<InstanceGroup>& out) const {
    out.clear();
    std::map<const MeshData*, std::size_t> index;
    for (MeshRenderer* r : MeshRenderer::all()) {
        const Material& mat = r->material;
        if (InStaticBatch(*r) || mat.transparent || mat.unlit || !r->castShadows) continue;
        int layer = r->gameObject().layer;
        // The range check must come first: shifting a 32-bit mask by a negative amount or by 32 or
        // more is undefined.
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
        glm::vec4 b = r->worldBounds();
        if (!volume.SphereVisible(glm::vec3(b), b.w)) continue;
        glm::mat4 model = r->transform().localToWorldMatrix();
        const int lod = CoarsestLod(*r);  // a shadow does not show the facets
        ForEachPart(*r, lod, [&](const std::shared_ptr<const MeshData>& part, const MeshData& mesh, glm::vec4, const auto&) {
            auto [it, fresh] = index.try_emplace(&mesh, out.size());
            if (fresh) {
                auto& g = out.emplace_back();
                g.mesh = r->mesh;
                g.lod = lod;
                g.model = part;
            }
            out[it->second].instances.push_back({model, glm::vec4(1), glm::vec4(0), glm::vec4(0)});
        });
    }
}

void FrameBuilder::AddSprites(CameraFrame& f) {
    std::map<const Texture2D*, std::size_t> index;
    for (SpriteRenderer* s : SpriteRenderer::all()) {
        if (!f.camera->RendersLayer(s->gameObject().layer)) continue;
        auto tex = TextureCache::Get(s->sprite);
        float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100;
        // Size in world units: a 64x32 texture at 32 pixels per unit gives 2x1. Without a texture
        // the sprite is a 1x1 quad. Flipping is done by negative scale below.
        glm::vec2 size = tex ? glm::vec2(tex->width, tex->height) / ppu : glm::vec2(1);
        glm::vec3 scale(size.x * (s->flipX ? -1.f : 1.f), size.y * (s->flipY ? -1.f : 1.f), 1);
        // The list already holds the mesh groups, so a new sprite group starts at its current
        // size, not at 0. The map is local, so sprites never join a mesh group.
        auto [it, fresh] = index.try_emplace(tex.get(), f.transparent.size());
        if (fresh) {
            auto& g = f.transparent.emplace_back();
            g.mesh = PrimitiveMesh::Quad;
            g.texture = tex;
            g.transparent = true;
            g.unlit = true;
        }
        glm::mat4 m = glm::scale(s->transform().localToWorldMatrix(), scale);
        InstanceGroup& g = f.transparent[it->second];
        g.instances.push_back({m, s->color, glm::vec4(0), glm::vec4(0)});
        g.farthest = std::max(g.farthest, glm::distance(f.eye, glm::vec3(m[3])));
    }
}

void FrameBuilder::AddDecals(CameraFrame& f, const Frustum& frustum) {
    std::map<const Texture2D*, std::size_t> index;
    for (Decal* d : Decal::all()) {
        if (!f.camera->RendersLayer(d->gameObject().layer)) continue;
        // The size is applied in the decal's local space, so the first two columns hold its full
        // edges in world space. Edges of length 3 and 4 give a culling radius of 2.5.
        glm::mat4 m = glm::scale(d->transform().localToWorldMatrix(), glm::vec3(d->size, 1));
        // Half the quad's diagonal as the object's scale has it (a spreading blood pool grows).
        float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) + glm::dot(glm::vec3(m[1]), glm::vec3(m[1])));
        if (!frustum.SphereVisible(glm::vec3(m[3]), radius)) continue;
        auto tex = TextureCache::Get(d->texture);
        auto [it, fresh] = index.try_emplace(tex.get(), f.transparent.size());
        if (fresh) {
            auto& g = f.transparent.emplace_back();
            g.mesh = PrimitiveMesh::Quad;
            g.texture = tex;
            g.transparent = true;
        }
        InstanceGroup& g = f.transparent[it->second];
        g.instances.push_back({m, d->currentColor(), glm::vec4(0), glm::vec4(0)});
        // Marks lie on surfaces: drawn before the blended things in front of them.
        g.farthest = std::max(g.farthest, 1e6f);
    }
}

void FrameBuilder::AddParticles(CameraFrame& f, FrameStats& stats) {
    std::map<std::pair<const Texture2D*, bool>, std::size_t> index;
    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (ps->particles().empty() || !f.camera->RendersLayer(ps->gameObject().layer)) continue;
        // Only an empty texture name selects the dot; any name goes through the cache.
        auto tex = ps->material.texture.empty() ? SoftDot() : TextureCache::Get(ps->material.texture);
        auto [it, fresh] = index.try_emplace({tex.get(), ps->additive}, f.billboards.size());
        if (fresh) {
            auto& g = f.billboards.emplace_back();
            g.texture = tex;
            g.additive = ps->additive;
        }
        auto& g = f.billboards[it->second];
        // Emission brightens the particle's own colour, so a fireball can be brighter than white.
        glm::vec4 tint(glm::vec3(ps->material.color) + ps->material.emission, ps->material.color.a);
        for (const Particle& p : ps->particles())
            g.instances.push_back({glm::vec4(p.position, p.size), ps->ColorOf(p) * tint, p.rotation});
        stats.particles += ps->particleCount();
    }
    // Puts alpha-blended groups before additive ones, keeping the order within each kind. It moves
    // groups, so it must follow the loop that looks them up by index. Additive groups skip the
    // sort below because a sum does not depend on its order.
    std::stable_partition(f.billboards.begin(), f.billboards.end(), [](const BillboardGroup& g) { return !g.additive; });
    for (BillboardGroup& g : f.billboards) {
        if (g.additive) continue;
        std::sort(g.instances.begin(), g.instances.end(), [&](const BillboardInstance& a, const BillboardInstance& b) {
            return glm::distance(f.eye, glm::vec3(a.positionSize)) > glm::distance(f.eye, glm::vec3(b.positionSize));
        });
    }
}

// Appends a strip that faces the eye, two vertices per point, with width and colour blended by
// point index rather than by length. For 3 points going from width 2 to 0, the half widths are 1,
// 0.5 and 0. Fewer than two points add nothing, which also keeps n - 1 from being zero.
void AppendRibbon(TriangleBatch& out, const std::vector<glm::vec3>& pts, const glm::vec3& eye, float startWidth,
                  float endWidth, const glm::vec4& startColor, const glm::vec4& endColor) {
    if (pts.size() < 2) return;
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n - 1);
        // Runs from the previous to the next point, which smooths the corners; at the ends the
        // point itself stands in for the missing neighbour.
        glm::vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
        glm::vec3 side = glm::cross(tangent, eye - pts[i]);
        // The cross product vanishes when the ribbon points straight at the eye or neighbouring
        // points coincide. The fallbacks ensure that a zero vector is not normalised, which would
        // give invalid positions.
        if (glm::length(side) < 1e-6f) side = glm::cross(tangent, glm::vec3(0, 1, 0));
        if (glm::length(side) < 1e-6f) side = glm::vec3(1, 0, 0);
        side = glm::normalize(side) * (glm::mix(startWidth, endWidth, k) * 0.5f);
        glm::vec4 c = glm::mix(startColor, endColor, k);
        out.vertices.push_back({pts[i] - side, {0, k}, c});
        out.vertices.push_back({pts[i] + side, {1, k}, c});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        std::uint32_t a = base + i * 2;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void FrameBuilder::AddRibbons(CameraFrame& f) {
    TriangleBatch batch;
    for (LineRenderer* l : LineRenderer::all())
        if (f.camera->RendersLayer(l->gameObject().layer))
            AppendRibbon(batch, l->WorldPositions(), f.eye, l->startWidth, l->endWidth, l->startColor, l->endColor);
    std::vector<glm::vec3> pts;
    for (TrailRenderer* t : TrailRenderer::all()) {
        if (!f.camera->RendersLayer(t->gameObject().layer)) continue;
        pts.clear();
        // The trail starts at the object's present position, so the start width and colour apply
        // there, then follows the stored points from last to first. Points that nearly coincide
        // with the previous one are dropped, as they would give no direction.
        pts.push_back(t->transform().position());
        for (auto it = t->points().rbegin(); it != t->points().rend(); ++it)
            if (glm::distance(it->position, pts.back()) > 1e-5f) pts.push_back(it->position);
        AppendRibbon(batch, pts, f.eye, t->startWidth, t->endWidth, t->startColor, t->endColor);
    }
    if (!batch.indices.empty()) f.triangles.push_back(std::move(batch));
}

void FrameBuilder::AddText(CameraFrame& f) {
    TriangleBatch batch;
    for (TextMesh* t : TextMesh::all()) {
        if (!f.camera->RendersLayer(t->gameObject().layer)) continue;
        for (const TextGlyphQuad& q : t->BuildQuads()) {
            // Taken anew for each glyph, since four vertices are added each time. Corners 0 and 1
            // get the larger v and 2 and 3 the smaller; the quad is split along the diagonal from
            // 0 to 2.
            auto base = static_cast<std::uint32_t>(batch.vertices.size());
            batch.vertices.push_back({q.corners[0], {q.uvMin.x, q.uvMax.y}, t->color});
            batch.vertices.push_back({q.corners[1], {q.uvMax.x, q.uvMax.y}, t->color});
            batch.vertices.push_back({q.corners[2], {q.uvMax.x, q.uvMin.y}, t->color});
            batch.vertices.push_back({q.corners[3], {q.uvMin.x, q.uvMin.y}, t->color});
            batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // Returns before asking for the font, so a camera without visible text does not cause the
    // atlas to be baked. All text shares this one batch because it shares one atlas texture.
    if (batch.indices.empty()) return;
    auto font = FontAtlas::Default();
    batch.texture = font ? font->texture() : nullptr;
    f.triangles.push_back(std::move(batch));
}
