#pragma once
// A camera panned sideways by dragging with the primary pointer, held between two x bounds: past a
// bound it snaps back just inside on the next frame.
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class PanCamera : public Component {
public:
    glm::vec2 dragOrigin{0};
    float dragSpeed = 2;
    bool atStart = false;
    bool atEnd = false;
    int limstart = -10;
    int limend = 10;
    float startSnap = 0;
    float endSnap = 0;

    static void Describe(TypeBuilder<PanCamera>& t);

protected:
    void Start() override;
    void Update() override;
};
