#pragma once
// A camera-facing ribbon through `positions` (world space, or the object's space when
// useWorldSpace is off), its width and colour running from start to end along the line.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

class LineRenderer : public Component, public Registered<LineRenderer> {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 1};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

    static void Describe(TypeBuilder<LineRenderer>& t);

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(); }
};
