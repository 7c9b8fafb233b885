/*
 * Provides the shared groundwork for the HUD kits: two sprites computed from alpha formulas, and
 * helpers that create UI objects. MakeRoot decides which canvas a kit draws under and reports both
 * the root to build in and the object the kit must later switch or destroy. The sprites are made
 * on first request and then shared.
 */
#include "kits/Kits.h"

#include <algorithm>
#include <cmath>

namespace {
std::shared_ptr<Sprite> MakeSprite(const std::string& name, int size, float (*alphaAt)(float x, float y)) {
    auto tex = std::make_shared<Texture2D>();
    tex->width = tex->height = size;
    tex->channels = 4;
    tex->pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Centres of texels, -1..1, y up (row 0 is the top of the picture).
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            // Row 0 is the top, so v is flipped. At size 64 the first row has v = 1 - 0.5 / 64 *
            // 2, about 0.984.
            float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2;
            float a = std::clamp(alphaAt(u, v), 0.f, 1.f);
            std::uint8_t* p = &tex->pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                            static_cast<std::size_t>(x)) *
                                           4];
            // Colour is plain white and the shape is in alpha alone, so the image's colour sets
            // the tint.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    tex->id = Texture2D::NextId();
    auto sprite = std::make_shared<Sprite>();
    sprite->path = name;
    sprite->texture = std::move(tex);
    return sprite;
}

float SmoothStep(float e0, float e1, float x) {
    // Divides by e1 - e0, so the two edges must differ.
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

float VignetteAlpha(float u, float v) {
    float r = std::sqrt(u * u + v * v);
    // The angle is multiplied by whole numbers in the streaks, so the pattern meets without a seam
    // where atan2 jumps from 180 to -180 degrees.
    float angle = std::atan2(v, u);
    // Uneven streaks so the edge reads as blood rather than a clean ring.
    float streaks =
        0.55f * std::sin(angle * 7 + 2 * std::sin(angle * 3)) + 0.45f * std::sin(angle * 13 + 1.3f);
    // The streaks stay within -1..1 and shift the edge by at most 0.08: the picture is fully clear
    // below a radius of 0.47, and the corners, at about 1.4, are solid.
    return SmoothStep(0.55f, 1.3f, r + 0.08f * streaks);
}

float ArrowAlpha(float u, float v) {
    // A wide arrowhead: tip at the top centre, a notch cut into its base.
    float halfWidth = (0.9f - v) * 0.55f;  // narrows toward the tip at v = 0.9
    // The base's lower edge is at -0.05 in the middle and falls to -0.5 at |u| = 0.77, where it
    // meets the sides.
    float notch = -0.5f + 0.45f * (1 - std::abs(u) / 0.77f);
    // The smallest margin to an edge, negative outside the shape; the step below turns it into a
    // soft border about two texels wide at size 64.
    float inside = std::min({halfWidth - std::abs(u), v - notch, 0.9f - v});
    return SmoothStep(-0.03f, 0.03f, inside);
}
}  // namespace

std::shared_ptr<Sprite> Kits::VignetteSprite() {
    static const std::shared_ptr<Sprite> sprite = MakeSprite("kits/vignette", 128, VignetteAlpha);
    return sprite;
}

std::shared_ptr<Sprite> Kits::ArrowSprite() {
    static const std::shared_ptr<Sprite> sprite = MakeSprite("kits/arrow", 64, ArrowAlpha);
    return sprite;
}

void Kits::Stretch(RectTransform& rt) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
}

Kits::Built Kits::MakeRoot(Component& owner, Canvas* canvas, const std::string& name, int sortingOrder) {
    Built out;
    Transform* parent = canvas ? &canvas->transform() : nullptr;
    auto* ownRect = owner.GetComponent<RectTransform>();
    // A given canvas comes first, then the owner's own place if it is already under a canvas;
    // otherwise a new canvas is made as the owner's child. sortingOrder applies only to that new
    // one.
    if (!parent && ownRect && ownRect->rootCanvas()) parent = &owner.transform();
    if (!parent) {
        SceneObject* c = owner.gameObject().scene().CreateObject(name + " Canvas", &owner.transform());
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        parent = &c->transform();
        out.made = c;
    }
    out.root = parent->gameObject().scene().CreateObject(name, parent);
    Stretch(*out.root->AddComponent<RectTransform>());
    // Under an existing canvas the kit owns just the root, so switching or destroying made leaves
    // the canvas alone.
    if (!out.made) out.made = out.root;
    return out;
}

SceneObject* Kits::MakeRect(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    SceneObject* o = parent.gameObject().scene().CreateObject(name, &parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}
