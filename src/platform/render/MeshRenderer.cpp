/*
 * Answers whether a renderer was seen, in one of two ways chosen by the last frame.
 * SetRenderedFrames selects the marks left by MarkVisible; SetViewedFrame selects the stored
 * camera views, which isVisible() tests through SeenBy and worldBounds().
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

NF_REGISTER(MeshRenderer)

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("material", &MeshRenderer::material)
        .Field("isStatic", &MeshRenderer::isStatic)
        .Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::SetRenderedFrames(std::uint64_t n) {
    renderedFrames_ = n;
    viewsOnly_ = false;
    views_.clear();
}

void MeshRenderer::SetViewedFrame(std::uint64_t n, std::vector<CameraView> views) {
    renderedFrames_ = n;
    viewsOnly_ = true;
    views_ = std::move(views);
    ++viewedFrames_;
}

bool MeshRenderer::isVisible() const {
    // Zero means never marked. A mark from frame 9 still counts while renderedFrames_ is 10, but
    // not at 11.
    if (!viewsOnly_) return visibleFrame_ != 0 && visibleFrame_ + 1 >= renderedFrames_;
    if (!isActiveAndEnabled() || joinedAfter_ == viewedFrames_) return false;
    return std::any_of(views_.begin(), views_.end(), [this](const CameraView& v) { return SeenBy(v); });
}

// As the frame builder culls: static opaque ones are drawn whole, in their merged batch.
bool MeshRenderer::SeenBy(const CameraView& v) const {
    const int layer = gameObject().layer;
    // The range test must come first: shifting a 32-bit mask by a negative amount or by 32 or more
    // is undefined.
    if (layer < 0 || layer >= 32 || !((v.cullingMask >> layer) & 1u)) return false;
    if (isStatic && !material.transparent) return true;
    const glm::vec4 b = worldBounds();
    return v.frustum.SphereVisible(glm::vec3(b), b.w);
}

glm::vec4 MeshRenderer::worldBounds() const {
    Transform& t = transform();
    glm::vec3 s = glm::abs(t.lossyScale());
    // The largest axis keeps the sphere around an unevenly scaled mesh: scale (1, 3, 2) with
    // radius 0.5 gives 1.5.
    float scale = std::max({s.x, s.y, s.z});
    return {t.position(), (model ? model->boundsRadius : PrimitiveMeshData(mesh).boundsRadius) * scale};
}
