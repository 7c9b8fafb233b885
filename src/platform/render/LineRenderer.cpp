/*
 * Gives checked access to the points of a line and converts them to world space for drawing.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"

NF_REGISTER(LineRenderer)

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

// Does not grow the list: call SetPositionCount first, or the point is dropped with a logged
// error.
void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer position index out of range");
        return;
    }
    positions[static_cast<std::size_t>(index)] = p;
}

// Unlike SetPosition, a bad index is not logged; it gives the origin, which looks the same as a
// real point there.
glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0);
    return positions[static_cast<std::size_t>(index)];
}

// Returns a copy in both modes, so changing the result does not move the line.
std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}
