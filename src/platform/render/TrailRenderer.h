#pragma once
// A ribbon left behind by a moving object: a point is recorded after every frame in which the object
// moved at least `minVertexDistance`; points older than `time` seconds (game time) drop off. Width and
// colour run from start (the object) to end (the oldest point).
#include <deque>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

class TrailRenderer : public Component, public Registered<TrailRenderer> {
public:
    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    struct Point {
        glm::vec3 position;
        float time;
    };
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; the object's current position is added as the newest when drawn.
    const std::deque<Point>& points() const { return points_; }

    static void Describe(TypeBuilder<TrailRenderer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override { Leave(); }
    void LateUpdate() override;

private:
    std::deque<Point> points_;
};
