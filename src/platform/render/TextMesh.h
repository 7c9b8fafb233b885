#pragma once
// Text in the world, laid out in the object's x-y plane (x right, y up, read from -z). One line is
// characterSize * fontSize / 10 world units high; `anchor` says which point of the text block sits
// at the object's origin, `alignment` how lines line up. Unlit, blended by the glyphs' alpha.
#include <array>
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/render/Registered.h"

struct TextGlyphQuad {
    glm::vec3 corners[4];  // world space: bottom-left, bottom-right, top-right, top-left
    glm::vec2 uvMin, uvMax;
};

class TextMesh : public Component, public Registered<TextMesh> {
public:
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    enum class Alignment { Left, Center, Right };

    std::string text;
    float characterSize = 1;
    int fontSize = 10;
    float lineSpacing = 1;
    Anchor anchor = Anchor::UpperLeft;
    Alignment alignment = Alignment::Left;
    glm::vec4 color{1, 1, 1, 1};

    // The glyph quads of the current text, in world space (empty without a font).
    std::vector<TextGlyphQuad> BuildQuads() const;

    static void Describe(TypeBuilder<TextMesh>& t);

protected:
    void OnEnable() override { Join(this); }
    void OnDisable() override { Leave(); }
};
template <>
struct EnumNames<TextMesh::Anchor> {
    static constexpr std::array names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
template <>
struct EnumNames<TextMesh::Alignment> {
    static constexpr std::array names{"Left", "Center", "Right"};
};
