/*
 * Publishes the renderer's fields and computes the sphere that encloses its mesh in the world.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

NF_REGISTER(MeshRenderer)

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("isStatic", &MeshRenderer::isStatic)
        .Field("castShadows", &MeshRenderer::castShadows);
}

glm::vec4 MeshRenderer::worldBounds() const {
    Transform& t = transform();
    glm::vec3 s = glm::abs(t.lossyScale());
    // The largest axis covers uneven scaling: a box scaled (1, 2, 3) gets 0.866 * 3, about 2.6.
    // The abs above handles mirrored axes.
    float scale = std::max({s.x, s.y, s.z});
    return {t.position(), PrimitiveMeshData(mesh).boundsRadius * scale};
}
