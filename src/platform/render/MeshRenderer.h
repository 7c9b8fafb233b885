#pragma once
// Draws one built-in mesh, or a model (`model`, a .glb; its parts tinted by the material's colour,
// and textured by their own texture unless the material names one), with a material. Renderers that share a mesh and a material texture and
// blend mode are drawn together in one instanced draw (colour and emission travel per instance).
// `isStatic` promises the object will not move: such renderers are merged into one pre-transformed
// batch per texture and layer, rebuilt only when one of them changes. `castShadows` off keeps a
// renderer out of the sun's shadow map: floors and ground, which have nothing below them to shade,
// would otherwise cost the whole map.
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/Registered.h"

// What a camera saw a frame through: its view volume and the layers it draws.
struct CameraView {
    Frustum frustum;
    std::uint32_t cullingMask = 0;
};

class MeshRenderer : public Component, public Registered<MeshRenderer> {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    AssetRef<Model> model;  // when set, drawn instead of `mesh`
    Material material;
    bool isStatic = false;
    bool castShadows = true;

    // Whether some camera drew it in the last rendered frame. After a frame that only kept its
    // cameras' views (the headless game: nobody looks), the answer is worked out on asking, from
    // the renderer's bounds at that time, so the frame need not bound every mesh.
    bool isVisible() const;
    // World-space bounding sphere.
    glm::vec4 worldBounds() const;

    static void Describe(TypeBuilder<MeshRenderer>& t);

    // Renderer side.
    void MarkVisible(std::uint64_t frame) { visibleFrame_ = frame; }
    // Every frame sets its number: a frame that marks what it draws, or one that hands over its
    // cameras' views instead.
    static void SetRenderedFrames(std::uint64_t n);
    static void SetViewedFrame(std::uint64_t n, std::vector<CameraView> views);

protected:
    void OnEnable() override {
        Join(this);
        joinedAfter_ = viewedFrames_;
    }
    void OnDisable() override { Leave(); }

private:
    bool SeenBy(const CameraView& view) const;
    std::uint64_t visibleFrame_ = 0;
    static inline std::uint64_t renderedFrames_ = 0;
    static inline std::vector<CameraView> views_;  // of a frame that marked nothing
    static inline bool viewsOnly_ = false;
    // Frames that kept views, and how many there had been when this one was switched on: one
    // switched on after the last frame was not in it.
    static inline std::uint64_t viewedFrames_ = 0;
    std::uint64_t joinedAfter_ = 0;
};
