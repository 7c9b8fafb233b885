/*
 * Keeps timed positions in a queue, oldest at the front, which LateUpdate trims at the front and
 * extends at the back.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"

NF_REGISTER(TrailRenderer)

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Op("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable() {
    Join(this);
    // A trail re-enabled somewhere else must not draw a streak from where it was.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    // Comes after the trimming, so a trail that stops emitting still fades out.
    if (!emitting) return;
    glm::vec3 p = transform().position();
    // Measured from the last recorded point, so slow movement adds up: at 0.1, steps of 0.04
    // record on the third (0.12).
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) points_.push_back({p, now});
}
