/*
 * Builds the triangles of UI pictures. PopulateMesh fits the rectangle to the sprite's aspect if
 * asked, then emits a whole quad, a trimmed quad for a horizontal or vertical fill, or a fan for a
 * radial one. Texture coordinates come from a point's place in the fitted rectangle, so a partial
 * fill uncovers the picture instead of squeezing it. UiMesh gathers the result in parts, with
 * indices counted from the start of each part.
 */
#include "platform/ui/UiGraphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

NF_REGISTER(Graphic)
NF_REGISTER(Image)

// ---- mesh -------------------------------------------------------------------------------------------
UiMesh::Part& UiMesh::PartFor(const std::shared_ptr<const Texture2D>& texture) {
    // Only the last part is compared, so textures A, B, A make three parts and the draw order
    // holds. The returned reference is good only until another part is added.
    if (parts.empty() || parts.back().texture != texture) parts.push_back({texture, {}, {}});
    return parts.back();
}

void UiMesh::Quad(const std::shared_ptr<const Texture2D>& texture, const glm::vec2 (&pos)[4], const glm::vec2 (&uv)[4],
                  glm::vec4 color) {
    Part& p = PartFor(texture);
    auto base = static_cast<std::uint32_t>(p.vertices.size());
    for (int i = 0; i < 4; ++i) p.vertices.push_back({pos[i], uv[i], color});
    // Two triangles share the diagonal from bottom-left to top-right. A second quad in the same
    // part has base 4 and adds 4 5 6, 4 6 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) p.indices.push_back(base + i);
}

void UiMesh::Fan(const std::shared_ptr<const Texture2D>& texture, std::span<const glm::vec2> pos,
                 std::span<const glm::vec2> uv, glm::vec4 color) {
    // Tested before PartFor, so a shape without area leaves no empty part. `uv` must have an entry
    // for each point of `pos`.
    if (pos.size() < 3) return;
    Part& p = PartFor(texture);
    auto base = static_cast<std::uint32_t>(p.vertices.size());
    for (std::size_t i = 0; i < pos.size(); ++i) p.vertices.push_back({pos[i], uv[i], color});
    // Five points give three triangles: 0 1 2, 0 2 3 and 0 3 4.
    for (std::uint32_t i = 1; i + 1 < pos.size(); ++i) {
        p.indices.push_back(base);
        p.indices.push_back(base + i);
        p.indices.push_back(base + i + 1);
    }
}

// ---- graphic ----------------------------------------------------------------------------------------
void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget).Op("SetAlpha", &Graphic::SetAlpha);
}

// ---- image ------------------------------------------------------------------------------------------
void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

bool Image::SetSprite(const std::string& path) {
    if (path.empty()) {
        sprite = {};
        return true;
    }
    std::string error;
    // The sprite is replaced only after the load succeeds, so a failure keeps the old picture.
    auto s = Assets::Load<Sprite>(path, error);
    if (!s) {
        Log::Error(error);
        return false;
    }
    sprite.path = path;
    sprite.asset = std::move(s);
    return true;
}

namespace {
const glm::vec4 kWholeTexture{0, 0, 1, 1};

// `window` is the part of the texture the rectangle shows (the sprite's uv).
glm::vec2 UvOf(const UiRect& r, glm::vec2 p, const glm::vec4& window) {
    // Texture rows run top to bottom; rectangles grow upward.
    float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    // The bottom edge has v = 0 and so takes window.w, the lowest row of the window.
    return {glm::mix(window.x, window.z, u), glm::mix(window.y, window.w, 1 - v)};
}

// `full` sets the texture mapping and `part` the area drawn: a part covering the left quarter of
// `full` shows the left quarter of the sprite.
void RectQuad(UiMesh& mesh, const Sprite* sprite, const UiRect& full, const UiRect& part, glm::vec4 c) {
    glm::vec2 pos[4] = {{part.x, part.y}, {part.x, part.y + part.height}, {part.x + part.width, part.y + part.height},
                        {part.x + part.width, part.y}};
    glm::vec2 uv[4];
    for (int i = 0; i < 4; ++i) uv[i] = UvOf(full, pos[i], sprite ? sprite->uv : kWholeTexture);
    mesh.Quad(sprite ? sprite->texture : nullptr, pos, uv, c);
}

// Where a ray from `c` at `angle` (degrees, counter-clockwise from +x) leaves the rectangle.
glm::vec2 EdgePoint(const UiRect& r, glm::vec2 c, float angle) {
    float a = glm::radians(angle);
    glm::vec2 d(std::cos(a), std::sin(a));
    // The nearest side the ray heads for wins. From the centre of a 200 by 100 rectangle at 45
    // degrees, the right side is about 141 away and the top about 71, so the ray leaves through
    // the top. Sides almost parallel to the ray are skipped to avoid dividing by nearly zero.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    // With no side ahead, the result is `c` itself.
    if (t > 1e29f || t < 0) t = 0;
    return c + d * t;
}
}  // namespace

UiRect Image::DrawRect(const UiRect& r) const {
    if (!preserveAspect || !sprite || sprite->size().y <= 0 || r.height <= 0) return r;
    float aspect = sprite->size().x / sprite->size().y;
    UiRect out = r;
    // A square sprite in a 200 by 100 rectangle becomes 100 wide and moves right by 50; in 100 by
    // 200 it becomes 100 high and moves up by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) / 2;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) / 2;
    }
    return out;
}

void Image::PopulateMesh(UiMesh& mesh, const UiRect& rect) const {
    UiRect r = DrawRect(rect);
    glm::vec4 c = drawColor();
    if (type == Type::Filled) {
        Filled(mesh, r, c);
        return;
    }
    RectQuad(mesh, sprite.get(), r, r, c);
}

void Image::Filled(UiMesh& mesh, const UiRect& r, glm::vec4 c) const {
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (!(f > 0)) return;  // also a NaN from code
    const Sprite* tex = sprite.get();
    UiRect part = r;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            part.width = r.width * f;
            // Values other than 1 act as 0. At x 0, width 200 and fill 0.25, the part is 50 wide
            // and starts at 0, or at 150 for origin 1.
            if (fillOrigin == 1) part.x = r.x + r.width - part.width;
            RectQuad(mesh, tex, r, part, c);
            return;
        case FillMethod::Vertical:
            part.height = r.height * f;
            if (fillOrigin == 1) part.y = r.y + r.height - part.height;
            RectQuad(mesh, tex, r, part, c);
            return;
        default:
            Radial(mesh, r, c);
    }
}

// A fan from the fill centre: the edge point where the sweep starts, the corners it passes, the edge
// point where it ends.
void Image::Radial(UiMesh& mesh, const UiRect& r, glm::vec4 c) const {
    float f = std::clamp(fillAmount, 0.f, 1.f);
    // Wraps each integer into 0..3, since the C++ remainder keeps the sign: -1 becomes 3 and 5
    // becomes 1.
    int o = ((fillOrigin % 4) + 4) % 4;
    glm::vec2 centre = r.center();
    float start = 0, sweep = 0;
    // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones.
    float dir = fillClockwise ? -1.f : 1.f;
    if (fillMethod == FillMethod::Radial360) {
        static const float originAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = originAngle[o];
        sweep = 360 * f * dir;
    } else if (fillMethod == FillMethod::Radial180) {
        static const glm::vec2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static const float inward[4] = {90, 0, -90, 180};
        centre = r.min() + edge[o] * r.size();
        // Starts a quarter turn back from the inward direction. From the bottom edge clockwise,
        // that is 90 + 90 = 180, and a full fill sweeps from left over the top to right.
        start = inward[o] - 90 * dir;
        sweep = 180 * f * dir;
    } else {
        static const glm::vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bl, tl, tr, br
        static const float inward[4] = {45, -45, -135, 135};
        centre = r.min() + corner[o] * r.size();
        start = inward[o] - 45 * dir;
        sweep = 90 * f * dir;
    }
    std::vector<std::pair<float, glm::vec2>> corners;
    glm::vec2 rc[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (glm::vec2 p : rc) {
        glm::vec2 d = p - centre;
        // A Radial90 centre is itself a corner and has no direction from itself.
        if (glm::length(d) < 1e-4f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x));
        // How far the sweep has turned when it meets this corner. Adding 720 keeps the fmod
        // argument positive. In a square with Radial360 from the bottom, clockwise, start is -90:
        // bottom-left at -135 gives 45, and top-left at 135 gives -225 + 720 = 495, so 135.
        float along = std::fmod(((a - start) * dir) + 720.f, 360.f);
        // Corners right at either end are left out because EdgePoint supplies those points.
        if (along > 1e-3f && along < std::abs(sweep) - 1e-3f) corners.emplace_back(along, p);
    }
    // The corners were visited in rectangle order, and the fan needs them in sweep order.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<glm::vec2> pos{centre, EdgePoint(r, centre, start)};
    for (auto& [along, p] : corners) pos.push_back(p);
    // At half fill, that square gives centre, bottom middle, bottom-left, top-left and top middle:
    // three triangles covering the left half.
    pos.push_back(EdgePoint(r, centre, start + sweep));
    std::vector<glm::vec2> uv;
    for (glm::vec2 p : pos) uv.push_back(UvOf(r, p, sprite ? sprite->uv : kWholeTexture));
    mesh.Fan(sprite ? sprite->texture : nullptr, pos, uv, c);
}
