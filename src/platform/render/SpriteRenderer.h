#pragma once
// A textured quad in the object's x-y plane, facing -z, `pixelsPerUnit` texture pixels to a world
// unit (1x1 units when there is no sprite). Unlit, blended by alpha.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

class SpriteRenderer : public Component, public Registered<SpriteRenderer> {
public:
    std::string sprite;  // asset path of a PNG; empty: a plain quad
    glm::vec4 color{1, 1, 1, 1};
    float pixelsPerUnit = 100;
    bool flipX = false;
    bool flipY = false;

    static void Describe(TypeBuilder<SpriteRenderer>& t);

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(); }
};
