#pragma once
// Graphics: the UI components that draw (and take pointer hits). Each builds its geometry in its own
// rectangle's space (relative to the pivot, y up); the layout pass places it on the screen.
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/UiRectTransform.h"
#include "platform/ui/UiSprite.h"

struct UiMesh {
    struct Part {
        std::shared_ptr<const Texture2D> texture;
        std::vector<Vertex2D> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Part> parts;
    // Corners bottom-left, top-left, top-right, bottom-right.
    void Quad(const std::shared_ptr<const Texture2D>& texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4],
              glm::vec4 color);
    // A convex polygon, as a fan from its first point.
    void Fan(const std::shared_ptr<const Texture2D>& texture, std::span<const glm::vec2> pos, std::span<const glm::vec2> uv,
             glm::vec4 color);
    Part& PartFor(const std::shared_ptr<const Texture2D>& texture);
};

class Graphic : public Component {
public:
    NF_REGISTRY_BASE(Graphic)
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // Colour a widget's state lays over the authored colour (button tints); not authored.
    void SetTint(glm::vec4 t) { tint_ = t; }
    glm::vec4 tint() const { return tint_; }
    // Extra alpha of this graphic alone (toggle check marks); not authored.
    void SetRendererAlpha(float a) { rendererAlpha_ = a; }
    float rendererAlpha() const { return rendererAlpha_; }
    // The colour vertices get before canvas-group and renderer alpha.
    glm::vec4 drawColor() const { return color * tint_; }

    virtual void PopulateMesh(UiMesh& mesh, const UiRect& rect) const = 0;
    static void Describe(TypeBuilder<Graphic>& t);

private:
    glm::vec4 tint_{1};
    float rendererAlpha_ = 1;
};

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left, 1 top-left,
    // 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 the same four
    // edges (0 bottom, 1 right, 2 top, 3 left).
    AssetRef<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Loads the picture at an asset path (empty: none); false, with the error logged, when it cannot.
    bool SetSprite(const std::string& path);
    void PopulateMesh(UiMesh& mesh, const UiRect& rect) const override;
    static void Describe(TypeBuilder<Image>& t);

private:
    UiRect DrawRect(const UiRect& r) const;
    void Filled(UiMesh& mesh, const UiRect& r, glm::vec4 c) const;
    void Radial(UiMesh& mesh, const UiRect& r, glm::vec4 c) const;
};
template <>
struct EnumNames<Image::Type> {
    static constexpr std::array names{"Simple", "Filled"};
};
template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
};
