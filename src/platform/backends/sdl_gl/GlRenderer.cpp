/*
 * Turns the frame lists that BuildFrame leaves in `frames_`, `ui_` and `builder_` into GL calls
 * and presents the result through the swap callback. Init must succeed first, as it makes the
 * programs, buffers and vertex arrays the drawing methods bind. Draw then runs in a fixed order:
 * quality, frame building, static upload, shadow map, cameras, overlay. RenderFrame adds the swap
 * and the periodic pruning, while Screenshot calls Draw alone and reads the pixels back. The
 * drawing methods share GL state: each counts on the depth, blend, cull and scissor settings its
 * caller made, and puts back the ones it changes when later steps need them.
 */
#include "platform/backends/sdl_gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"

namespace {
// Records one float attribute in the vertex array bound now, reading from the buffer bound now to
// GL_ARRAY_BUFFER, so both must be bound before the call. A divisor of 0 steps the attribute per
// vertex, 1 steps it once per instance.
void SetAttrib(GLuint slot, GLint size, GLsizei stride, std::size_t offset, GLuint divisor = 0) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(slot, divisor);
}

// Pre-transformed vertices: the model matrix slots read a constant identity.
void IdentityModel() {
    // One slot per matrix column: c = 0 sends (1,0,0,0), c = 1 sends (0,1,0,0). GL reads these
    // constants only where the bound vertex array leaves the slots disabled, as those made in
    // SyncStatic do.
    for (GLuint c = 0; c < 4; ++c) {
        glm::vec4 col(0);
        col[static_cast<int>(c)] = 1;
        glVertexAttrib4fv(GlSlot::Model + c, glm::value_ptr(col));
    }
}

// Our screen rectangles start at the top-left; GL's start at the bottom-left.
void Viewport(const glm::vec4& r, int screenH) {
    // On a 720-pixel-high screen, a rectangle with y = 0 and height 360 (the top half) gives a GL
    // y of 720 - 0 - 360 = 360.
    auto x = static_cast<GLint>(r.x), w = static_cast<GLsizei>(r.z), h = static_cast<GLsizei>(r.w);
    auto y = static_cast<GLint>(static_cast<float>(screenH) - r.y - r.w);
    glViewport(x, y, w, h);
    // The scissor follows the viewport because glClear ignores the viewport: without it, a camera
    // covering part of the screen would clear all of it in ClearCamera.
    glScissor(x, y, w, h);
}
}  // namespace

// Deletes GL objects, so the context that made them must still be current when the renderer is
// destroyed.
GlRenderer::~GlRenderer() {
    // `ready_` is set only at the very end of Init, so a renderer that was never initialised makes
    // no GL calls here.
    if (!ready_) return;
    programs_.Destroy();
    textures_.Destroy();
    meshes_.Destroy();
    billboards_.Destroy();
    triangles_.Destroy();
    overlayStream_.Destroy();
    surfaces_.Destroy();
    shadow_.Destroy();
    for (auto& s : static_) {
        glDeleteBuffers(1, &s.mesh.vbo);
        glDeleteBuffers(1, &s.mesh.ibo);
        glDeleteVertexArrays(1, &s.mesh.vao);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Builds everything that lasts for the renderer's life. Each vertex array is bound first and then
// described, since attribute pointers and the index buffer binding are stored in the vertex array
// bound at that moment.
bool GlRenderer::Init(std::string& error) {
    quality_ = RenderQuality::ForLevel(Device::GetQualityLevel());
    if (!programs_.Build(quality_, error)) return false;
    // The surface textures are made only for levels that use patterns or cloud layers;
    // ApplyQuality makes the same check when the level changes.
    if (quality_.patterns || quality_.cloudLayers) surfaces_.Ensure(quality_.surfaceSize);
    textures_.Init();
    // Made before the meshes, which are handed its name: one buffer holds the instances of
    // whichever group is being drawn, and DrawGroups and DrawShadowCasters refill it before each
    // draw.
    glGenBuffers(1, &instanceBuffer_);
    meshes_.Init(instanceBuffer_);

    billboards_.Create();
    glBindVertexArray(billboards_.vao);
    // A unit square around the origin, four corners shared by all billboards. They advance per
    // vertex, while the position, colour and rotation below have divisor 1 and advance per
    // billboard.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    SetAttrib(GlSlot::Corner, 2, 2 * sizeof(float), 0);
    glBindBuffer(GL_ARRAY_BUFFER, billboards_.vbo);
    SetAttrib(GlSlot::PositionSize, 4, sizeof(BillboardInstance), offsetof(BillboardInstance, positionSize), 1);
    SetAttrib(GlSlot::BillboardColor, 4, sizeof(BillboardInstance), offsetof(BillboardInstance, color), 1);
    SetAttrib(GlSlot::BillboardRotation, 1, sizeof(BillboardInstance), offsetof(BillboardInstance, rotation), 1);
    // Two triangles over the four corners, which is why DrawBillboards draws 6 indices per
    // instance. The buffer is bound while the billboards' vertex array is, so that array remembers
    // it.
    const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboards_.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);

    triangles_.Create();
    glBindVertexArray(triangles_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, triangles_.vbo);
    SetAttrib(GlSlot::Position, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    SetAttrib(GlSlot::Uv, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
    SetAttrib(GlSlot::Color, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));

    overlayStream_.Create();
    glBindVertexArray(overlayStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayStream_.vbo);
    SetAttrib(GlSlot::Position, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
    SetAttrib(GlSlot::Uv, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    SetAttrib(GlSlot::Color, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));

    // A core profile context refuses to draw without a vertex array bound, even when the shader
    // reads no attributes. DrawSky uses this empty one.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);
    // GL calls report no failure themselves, so the error flag is read once here to cover the
    // setup above.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "GL error " + std::to_string(err) + " while setting up the renderer";
        return false;
    }
    ready_ = true;
    return true;
}

// The swap comes after the whole picture is drawn and is skipped when no callback was given. The
// texture and mesh caches are pruned on frames 120, 240 and so on, after drawing, so nothing is
// pruned in the middle of a frame.
void GlRenderer::RenderFrame() {
    Draw();
    if (swap_) swap_();
    if (++frameNumber_ % 120 == 0) {
        textures_.Prune();
        meshes_.Prune();
    }
}

// Switches to the device's current quality level, and costs one comparison when it has not
// changed. The new programs are built in full before the old ones are destroyed, so a failed build
// leaves a working set to draw with.
bool GlRenderer::ApplyQuality() {
    RenderQuality q = RenderQuality::ForLevel(Device::GetQualityLevel());
    if (q.level == quality_.level) return true;
    GlPrograms fresh;
    std::string error;
    if (!fresh.Build(q, error)) {
        fresh.Destroy();
        Log::Error("Quality level " + std::to_string(q.level) + " cannot be drawn here: " + error);
        // Only the level number is taken over; the other settings still describe the programs in
        // use. The next frame then finds equal levels and returns early, instead of compiling and
        // logging the same failure every frame.
        quality_.level = q.level;  // asked once; keep drawing with the programs we have
        return false;
    }
    programs_.Destroy();
    programs_ = fresh;
    quality_ = q;
    if (q.patterns || q.cloudLayers) surfaces_.Ensure(q.surfaceSize);
    // A level without a shadow map gives the old target back; DrawShadowMap calls Ensure again
    // once a level wants one.
    if (!q.shadowMapSize) shadow_.Destroy();
    return true;
}

// Draws one whole picture into the default framebuffer without presenting it. Quality is settled
// before the frame is built, and the static buffers are brought up to date before the shadow map
// and the cameras, which both index them.
void GlRenderer::Draw() {
    ApplyQuality();
    BuildFrame();
    SyncStatic();
    DrawShadowMap();
    surfaces_.Bind();
    glActiveTexture(GL_TEXTURE0 + GlUnit::ShadowMap);
    // Binds no texture when this frame made no shadow map; SetFrameUniforms sends a shadow
    // strength of 0 in that case.
    glBindTexture(GL_TEXTURE_2D, shadowsDrawn_ ? shadow_.depth : 0);
    // Makes unit 0 active again, so that later texture binds do not replace the shadow map on its
    // own unit.
    glActiveTexture(GL_TEXTURE0);
    int w = Device::screenWidth(), h = Device::screenHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box, so it must be off here for the black to reach areas that no
    // camera covers.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Cameras are drawn in list order, so where rectangles overlap a later one lies over an
    // earlier one. The scissor stays on to keep each camera inside its own rectangle.
    for (const CameraFrame& f : frames_) DrawCamera(f, h);
    glDisable(GL_SCISSOR_TEST);
    DrawOverlay(w, h);
    glBindVertexArray(0);
}

void GlRenderer::ClearCamera(const CameraFrame& f) {
    // A skybox camera is first cleared to the horizon colour, which remains as its background when
    // the quality level draws no sky. Flags other than these and Depth clear nothing, so what
    // earlier cameras drew stays, depth included.
    if (f.clearFlags == CameraClearFlags::SolidColor || f.clearFlags == CameraClearFlags::Skybox) {
        glm::vec3 c = f.clearFlags == CameraClearFlags::Skybox ? f.lighting.sky.horizon : glm::vec3(f.background);
        // The background gets the camera's colour map like every surface (no vignette: it is one colour).
        if (f.effect.active) c = glm::clamp(glm::vec3(f.effect.ColorTransform() * glm::vec4(c, 1)), 0.f, 1.f);
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (f.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Draws one camera in an order that blending and depth depend on: solid surfaces first, writing
// depth, then the sky, then the see-through lists on top.
void GlRenderer::DrawCamera(const CameraFrame& f, int screenH) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Viewport(f.pixelRect, screenH);
    ClearCamera(f);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a fragment at the cleared depth of 1 still pass, which a strict less
    // would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Outward faces wind clockwise once projected (left-handed view space).
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawStatic(f);
    DrawGroups(f.opaque, f);
    // After the opaque world, so the sky is only shaded where nothing covers it.
    if (f.clearFlags == CameraClearFlags::Skybox && quality_.sky) DrawSky(f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the solid world's depth but do not write their
    // own, so one cannot hide another drawn after it. Culling goes off too, so both sides of them
    // show.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawGroups(f.transparent, f);
    DrawBillboards(f);
    DrawTriangles(f);
    // Depth writing must be on again before the next camera, because glClear leaves the depth
    // buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// Sends the camera's screen effect to program `p`, which must already be in use. An inactive
// effect sends the identity matrix and no vignette, so values from an earlier camera do not linger
// in the program.
void GlRenderer::SetGradeUniforms(const GlProgram& p, const CameraFrame& f) {
    glm::mat4 grade = f.effect.active ? f.effect.ColorTransform() : glm::mat4(1);
    glUniformMatrix4fv(p.Uniform("uGrade"), 1, GL_FALSE, glm::value_ptr(grade));
    glUniform1f(p.Uniform("uVignette"), f.effect.active ? f.effect.vignette : 0.f);
    glm::vec4 r = f.pixelRect;
    // The rectangle is flipped to a bottom-left origin, the same conversion Viewport makes, to
    // match GL's window coordinates.
    glUniform4f(p.Uniform("uViewRect"), r.x, static_cast<float>(Device::screenHeight()) - r.y - r.w, r.z, r.w);
}

void GlRenderer::SetFrameUniforms(const GlProgram& p, const CameraFrame& f) {
    // Must come first: glUniform calls write to the program in use, not to `p` as such.
    glUseProgram(p.id);
    glm::mat4 vp = f.projection * f.view;
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(p.Uniform("uEye"), 1, glm::value_ptr(f.eye));
    glUniform1i(p.Uniform("uFog"), f.lighting.fog ? 1 : 0);
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(f.lighting.fogColor));
    glUniform1f(p.Uniform("uFogDensity"), f.lighting.fogDensity);
    glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(f.lighting.direction));
    glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(f.lighting.color));
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(f.lighting.ambient));
    SetGradeUniforms(p, f);
    glUniform3fv(p.Uniform("uGroundAmbient"), 1, glm::value_ptr(f.lighting.groundAmbient));
    glUniform1f(p.Uniform("uExposure"), f.lighting.exposure);
    glUniform1i(p.Uniform("uToneMap"), f.lighting.toneMapping ? 1 : 0);
    const auto& points = f.lighting.points;
    glUniform1i(p.Uniform("uPointCount"), static_cast<GLint>(points.size()));
    if (!points.empty()) {
        glm::vec4 pos[kMaxPointLights], color[kMaxPointLights];
        for (std::size_t i = 0; i < points.size() && i < static_cast<std::size_t>(kMaxPointLights); ++i) {
            pos[i] = points[i].positionRange;
            color[i] = points[i].color;
        }
        glUniform4fv(p.Uniform("uPointPos"), kMaxPointLights, glm::value_ptr(pos[0]));
        glUniform4fv(p.Uniform("uPointColor"), kMaxPointLights, glm::value_ptr(color[0]));
    }
    glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowView_.lookup));
    // The offset is one and a half shadow texels in world units: with texels 0.04 wide it is 0.06.
    // It therefore grows as the map gets coarser.
    glUniform1f(p.Uniform("uShadowOffset"), shadowView_.texelMetres * 1.5f);
    // One texel as a fraction of the map's width, for example 1/2048; 0 while there is no map,
    // which avoids dividing by zero.
    glUniform1f(p.Uniform("uShadowTexel"), shadow_.size ? 1.f / static_cast<float>(shadow_.size) : 0.f);
    // Zero strength turns shadows off when this frame drew no map, as the matrix sent above may
    // then be left from an earlier frame.
    glUniform1f(p.Uniform("uShadowStrength"), shadowsDrawn_ ? f.lighting.shadowStrength : 0.f);
}

// Draws each group with one instanced call. The program is chosen once per camera by whether it
// has point lights, so the frame uniforms are sent once and only texture and unlit flags change
// per group.
void GlRenderer::DrawGroups(const std::vector<InstanceGroup>& groups, const CameraFrame& f) {
    if (groups.empty()) return;
    const GlProgram& p = programs_.Lit(!f.lighting.points.empty());
    SetFrameUniforms(p, f);
    GLint alphaTex = p.Uniform("uAlphaTex"), unlit = p.Uniform("uUnlit");
    for (const InstanceGroup& g : groups) {
        if (g.instances.empty()) continue;
        glUniform1i(alphaTex, textures_.Bind(g.texture.get(), g.texture) ? 1 : 0);
        glUniform1i(unlit, g.unlit ? 1 : 0);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        auto bytes = static_cast<GLsizeiptr>(g.instances.size() * sizeof(InstanceData));
        // Allocating fresh storage before filling it lets the driver keep the old contents for
        // draws still in flight, rather than wait for them to finish.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, g.instances.data());
        const GlMesh& m = meshes_.Get(g.mesh, g.lod, g.model);
        glBindVertexArray(m.vao);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(g.instances.size()));
    }
}

// Rebuilds the GL copies of the static batches when the world's version number changes, and
// otherwise returns at once. Changed batches reach the screen only along with a new version.
void GlRenderer::SyncStatic() {
    const StaticWorld& world = builder_.staticWorld();
    if (world.version == staticVersion_) return;
    staticVersion_ = world.version;
    for (auto& s : static_) {
        glDeleteBuffers(1, &s.mesh.vbo);
        glDeleteBuffers(1, &s.mesh.ibo);
        glDeleteVertexArrays(1, &s.mesh.vao);
    }
    static_.clear();
    // One entry is pushed per batch in the same order, so `static_[i]` is the mesh of
    // `world.batches[i]`. DrawStatic and DrawShadowMap rely on that match.
    for (const StaticBatch& b : world.batches) {
        GlMesh m;
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(StaticVertex)),
                     b.vertices.data(), GL_STATIC_DRAW);
        SetAttrib(GlSlot::Position, 3, sizeof(StaticVertex), offsetof(StaticVertex, position));
        SetAttrib(GlSlot::Normal, 3, sizeof(StaticVertex), offsetof(StaticVertex, normal));
        SetAttrib(GlSlot::Uv, 2, sizeof(StaticVertex), offsetof(StaticVertex, uv));
        SetAttrib(GlSlot::Color, 4, sizeof(StaticVertex), offsetof(StaticVertex, color));
        SetAttrib(GlSlot::Emission, 3, sizeof(StaticVertex), offsetof(StaticVertex, emission));
        SetAttrib(GlSlot::Surface, 3, sizeof(StaticVertex), offsetof(StaticVertex, surface));
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)),
                     b.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(b.indices.size());
        static_.push_back({m});
    }
    // Unbinding keeps a later index buffer bind from being recorded in the last batch's vertex
    // array.
    glBindVertexArray(0);
}

void GlRenderer::DrawStatic(const CameraFrame& f) {
    if (f.staticBatches.empty()) return;
    const GlProgram& p = programs_.Lit(!f.lighting.points.empty());
    SetFrameUniforms(p, f);
    const StaticWorld& world = builder_.staticWorld();
    // The frame lists the batches this camera draws as indices, valid for both the world's batches
    // and `static_`. The batch gives the texture and flags, the GL mesh the geometry.
    for (int i : f.staticBatches) {
        const StaticBatch& b = world.batches[static_cast<std::size_t>(i)];
        const GlMesh& m = static_[static_cast<std::size_t>(i)].mesh;
        glUniform1i(p.Uniform("uAlphaTex"), textures_.Bind(b.texture.get(), b.texture) ? 1 : 0);
        glUniform1i(p.Uniform("uUnlit"), b.unlit ? 1 : 0);
        glBindVertexArray(m.vao);
        IdentityModel();
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

// The casters around the main camera's focus, drawn back faces only: the depth kept is where light
// leaves an object, so lit faces never compare against themselves.
void GlRenderer::DrawShadowMap() {
    // Cleared before the early return below, so a frame without a map does not pass off the
    // previous one as its own.
    shadowsDrawn_ = false;
    Camera* main = Camera::main();
    // The light comes from the first camera frame, while the position and layer mask come from the
    // main camera. Either one missing means no map.
    const FrameLighting* lighting = frames_.empty() ? nullptr : &frames_.front().lighting;
    if (!quality_.shadowMapSize || !main || !lighting || !lighting->shadows || lighting->shadowStrength <= 0) return;
    glm::vec3 eye = main->transform().position(), forward = main->transform().forward();
    // The centre lies half a radius ahead of the eye: with a radius of 40 it is 20 units forward.
    // More of the map then covers what the camera looks at than what is behind it.
    glm::vec3 focus = eye + forward * (quality_.shadowRadius * 0.5f);
    shadowView_ = ShadowView::Place(focus, lighting->direction, quality_.shadowRadius, quality_.shadowMapSize);
    shadow_.Ensure(quality_.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    glViewport(0, 0, shadow_.size, shadow_.size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    // Which winding faces the light depends on the handedness of the light's projection.
    glFrontFace(glm::determinant(glm::mat3(shadowView_.viewProj)) < 0 ? GL_CCW : GL_CW);
    // Culls the front faces, which leaves the back faces to be drawn.
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on faces steep to it, so rounding
    // does not make a surface shadow itself.
    glPolygonOffset(1.0f, 2.0f);
    const GlProgram& p = programs_.shadow;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(shadowView_.viewProj));
    const StaticWorld& world = builder_.staticWorld();
    for (std::size_t i = 0; i < world.batches.size(); ++i) {
        // Static batches are filtered by shadow flag and layer only, not by the light's view. The
        // moving casters below are gathered with the light's frustum as well.
        if (!world.batches[i].castsShadows || !main->RendersLayer(world.batches[i].layer)) continue;
        const GlMesh& m = static_[i].mesh;
        glBindVertexArray(m.vao);
        IdentityModel();
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        stats_.triangles += m.indexCount / 3;  // the map's own draws; the built frame counts the rest
        stats_.shadowDraws++;
    }
    builder_.BuildShadowCasters(Frustum::From(shadowView_.viewProj), main->cullingMask, casters_);
    for (const InstanceGroup& g : casters_) DrawShadowCasters(meshes_.Get(g.mesh, g.lod, g.model), g.instances);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the cull face and winding used for cameras. The framebuffer is reset below too, so
    // later drawing does not land in the shadow map.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Added once, after both kinds of caster have counted their draws, so the total includes each
    // shadow draw a single time.
    stats_.drawCalls += stats_.shadowDraws;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowsDrawn_ = true;
}

// Draws one mesh for all its instances into the bound shadow target, with the shadow program and
// its matrix already set by DrawShadowMap. It refills the same instance buffer as DrawGroups.
void GlRenderer::DrawShadowCasters(const GlMesh& m, const std::vector<InstanceData>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindVertexArray(m.vao);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
    // An index count of 36 with 10 instances adds 36 / 3 * 10 = 120 triangles.
    stats_.triangles += m.indexCount / 3 * static_cast<int>(instances.size());
    stats_.shadowDraws++;
}

// Draws the sky as a single triangle with no vertex data; the inverse matrix is there to turn
// screen positions back into world directions. It runs between the solid and see-through passes,
// so the depth mask and culling it changes are restored at the end.
void GlRenderer::DrawSky(const CameraFrame& f) {
    const GlProgram& p = programs_.sky;
    glUseProgram(p.id);
    const SkyData& sky = f.lighting.sky;
    glUniformMatrix4fv(p.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(f.projection * f.view)));
    glUniform3fv(p.Uniform("uEye"), 1, glm::value_ptr(f.eye));
    glUniform3fv(p.Uniform("uSkyTop"), 1, glm::value_ptr(sky.top));
    glUniform3fv(p.Uniform("uSkyHorizon"), 1, glm::value_ptr(sky.horizon));
    glUniform3fv(p.Uniform("uSkyGround"), 1, glm::value_ptr(sky.ground));
    glUniform3fv(p.Uniform("uCloudColor"), 1, glm::value_ptr(sky.cloudColor));
    glUniform1f(p.Uniform("uCloudCover"), sky.cloudCover);
    // No sun, no disc: a zero direction never meets the view.
    bool sun = glm::length(f.lighting.color) > 0;
    // The lighting holds the direction the light travels, so it is negated to point towards the
    // sun.
    glm::vec3 toSun = sun ? -f.lighting.direction : glm::vec3(0);
    // Divides by the brightest channel to keep the hue and drop the intensity: (2, 1, 0.5) becomes
    // (1, 0.5, 0.25). A black light skips the division, which would be by zero.
    glm::vec3 sunColor = sun ? f.lighting.color / std::max({f.lighting.color.r, f.lighting.color.g, f.lighting.color.b}) : glm::vec3(0);
    glUniform3fv(p.Uniform("uSunDir"), 1, glm::value_ptr(toSun));
    glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    // The size is the disc's full width in degrees, so half of it is the angle from centre to
    // edge: a size of 2 gives cos(1°), about 0.9998. Sizes below 0.01 are raised to 0.01.
    glUniform1f(p.Uniform("uSunCos"), std::cos(glm::radians(std::max(sky.sunSize, 0.01f) * 0.5f)));
    glUniform1f(p.Uniform("uTime"), Time::time());
    glUniform1f(p.Uniform("uExposure"), f.lighting.exposure);
    glUniform1i(p.Uniform("uToneMap"), f.lighting.toneMapping ? 1 : 0);
    SetGradeUniforms(p, f);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    stats_.drawCalls++;
    stats_.triangles += 1;
}

void GlRenderer::DrawBillboards(const CameraFrame& f) {
    if (f.billboards.empty()) return;
    const GlProgram& p = programs_.billboard;
    SetFrameUniforms(p, f);
    // The first two columns of the inverse view matrix are the camera's right and up axes in the
    // world, along which the quads are spread so that they face the camera.
    glm::mat4 camToWorld = glm::inverse(f.view);
    glUniform3fv(p.Uniform("uRight"), 1, glm::value_ptr(glm::vec3(camToWorld[0])));
    glUniform3fv(p.Uniform("uUp"), 1, glm::value_ptr(glm::vec3(camToWorld[1])));
    glBindVertexArray(billboards_.vao);
    for (const BillboardGroup& g : f.billboards) {
        // Additive groups add their light to what is behind them; the others cover it according to
        // their alpha.
        glBlendFunc(GL_SRC_ALPHA, g.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(p.Uniform("uAlphaTex"), textures_.Bind(g.texture.get(), g.texture) ? 1 : 0);
        glBindBuffer(GL_ARRAY_BUFFER, billboards_.vbo);
        auto bytes = static_cast<GLsizeiptr>(g.instances.size() * sizeof(BillboardInstance));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, g.instances.data());
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.instances.size()));
    }
    // Back to ordinary blending, because DrawTriangles comes next and sets none of its own.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::DrawTriangles(const CameraFrame& f) {
    if (f.triangles.empty()) return;
    const GlProgram& p = programs_.color;
    SetFrameUniforms(p, f);
    for (const TriangleBatch& b : f.triangles) {
        glUniform1i(p.Uniform("uAlphaTex"), textures_.Bind(b.texture.get(), b.texture) ? 1 : 0);
        // No vertex array is bound here by hand: the draw below counts on Upload leaving the
        // stream's own one bound.
        triangles_.Upload(b.vertices.data(), b.vertices.size() * sizeof(ColorVertex), b.indices.data(),
                          b.indices.size() * sizeof(std::uint32_t));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
}

// Draws the UI and then the optional extra list over the whole screen. Depth testing is off, so
// order alone decides what is on top. No camera effect is sent to this program, so the UI keeps
// its own colours.
void GlRenderer::DrawOverlay(int screenW, int screenH) {
    const DrawList2D* extra = overlay();
    if (ui_.batches.empty() && (!extra || extra->batches.empty())) return;
    const GlProgram& p = programs_.overlay;
    glUseProgram(p.id);
    glUniform2f(p.Uniform("uScreen"), static_cast<float>(screenW), static_cast<float>(screenH));
    glViewport(0, 0, screenW, screenH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    DrawList(ui_, screenW, screenH);
    if (extra) DrawList(*extra, screenW, screenH);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawList(const DrawList2D& list, int screenW, int screenH) {
    if (list.batches.empty() || list.indices.empty()) return;
    overlayStream_.Upload(list.vertices.data(), list.vertices.size() * sizeof(Vertex2D), list.indices.data(),
                    list.indices.size() * sizeof(std::uint32_t));
    GLint alphaTex = programs_.overlay.Uniform("uAlphaTex");
    for (const DrawBatch2D& b : list.batches) {
        // Skips empty batches and those whose index range runs past the end of the list, which
        // would make GL read beyond the buffer.
        if (b.indexCount == 0 || b.firstIndex + b.indexCount > list.indices.size()) continue;
        glm::vec4 c = b.clip;
        // Cuts the clip rectangle to the screen. On 800 by 600, a clip of (-10, 20, 110, 50)
        // becomes x 0 to 100 and y 20 to 70, so the scissor is (0, 530, 100, 50) from the
        // bottom-left.
        float x0 = std::max(0.f, c.x), y0 = std::max(0.f, c.y);
        float x1 = std::min(static_cast<float>(screenW), c.x + c.z), y1 = std::min(static_cast<float>(screenH), c.y + c.w);
        // Nothing is left to see, and a negative width or height would be a GL error.
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(screenH) - y1),
                  static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
        glUniform1i(alphaTex, textures_.Bind(b.texture.get(), b.texture) ? 1 : 0);
        // With an index buffer bound, the pointer argument is a byte offset into it: first index 6
        // starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }
}

bool GlRenderer::Screenshot(const std::string& path, std::string& error) {
    // Draw the current state again (rendering changes no state, so it is the last frame's picture)
    // and read it back before any swap can discard it.
    Draw();
    int w = Device::screenWidth(), h = Device::screenHeight();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Packs the rows without padding, matching the `w * 4` stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "Cannot read the picture back from the GL context";
        return false;
    }
    // GL rows start at the bottom; PNG rows at the top.
    const int stride = w * 4;
    std::vector<unsigned char> flipped(pixels.size());
    // With a height of 3, output row 0 takes GL row 2, row 1 stays in place and row 2 takes row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>((h - 1 - y) * stride)], stride,
                    &flipped[static_cast<std::size_t>(y * stride)]);
    // Blending also changes the framebuffer's alpha, so it is set to opaque here; otherwise parts
    // of the PNG could appear see-through.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), stride)) {
        error = "Cannot write the screenshot " + path;
        return false;
    }
    return true;
}
