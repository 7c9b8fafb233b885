/*
 * Draws the HUD's icons at run time from geometry and packs them into one shared texture. A
 * drawing is a list of shapes, each a function giving the distance to its edge; Painter turns
 * those distances into smooth-edged pixels, laying shapes on or cutting them out in order.
 * HudIcons::Get returns a sprite made earlier or, on the first request for a name, rasterises it
 * into the atlas cell given by the name's place in the sorted map. LoadIcon, registered for the
 * "icons/" prefix during static initialisation, leads sprite paths to the same method.
 */
#include "kits/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>

namespace {
// Shapes are signed distances in icon units: the cell spans -1..1 each way, y up; negative inside.
using Shape = std::function<float(glm::vec2)>;

// With radius 0.5 about the origin, the point (0.3, 0) gives -0.2, so it lies 0.2 inside the edge.
Shape Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}
// The radius is that of the stroke's middle, with half the width on either side: radius 0.92 and
// width 0.07 cover 0.885 to 0.955.
Shape Ring(glm::vec2 c, float r, float width) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - width * 0.5f; };
}
// A rectangle with rounded corners, turned by `degrees` about its centre.
Shape Box(glm::vec2 c, glm::vec2 half, float round = 0, float degrees = 0) {
    // The sine and cosine are worked out once here, not per pixel. The lambda copies them, as the
    // returned Shape outlives this call.
    float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    return [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        // Turns the point back by the angle instead of turning the box, so the rest can treat the
        // box as upright. Positive degrees therefore turn the box counter-clockwise.
        d = {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
        // The box is shrunk by the rounding here and grown by it again below, so `half` stays the
        // outer size. For half 0.6 and round 0.05, a point at x = 0.6 on the axis gives 0.05 -
        // 0.05 = 0, right on the edge.
        glm::vec2 q = glm::abs(d) - half + glm::vec2(round);
        // The first term measures points outside and is 0 within; the second does the reverse.
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - round;
    };
}
// A stroke from a to b with round ends.
Shape Line(glm::vec2 a, glm::vec2 b, float width) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        // h is how far along the stroke the nearest point lies, held to 0..1 so that the ends come
        // out round and reach half a width past a and b. The tiny minimum avoids 0 / 0 when a
        // equals b, which then draws a dot.
        float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.f, 1.f);
        return glm::length(pa - ba * h) - width * 0.5f;
    };
}
// A closed polygon (any winding, may be concave).
Shape Poly(std::vector<glm::vec2> v) {
    // Needs at least one corner for v[0], and no two neighbouring corners may be equal: an edge of
    // no length would divide by zero below.
    return [v = std::move(v)](glm::vec2 p) {
        // Distances are kept squared through the loop, so one square root at the end is enough.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        // j trails one behind i and starts at the last corner, which brings in the closing edge
        // without repeating the first corner in the list.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            // Flips the sign each time a horizontal line from p crosses an edge; an odd number of
            // crossings means inside, whatever the winding. One comparison includes its end and
            // the other does not, so a corner shared by two edges is not counted twice.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
// Part of a ring from `from` to `to` degrees (counter-clockwise from +x), with round ends.
Shape Arc(glm::vec2 c, float r, float from, float to, float width) {
    return [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        // atan2 gives -180 to 180, so whole turns are added until the angle reaches `from`. For an
        // arc from 60 to 330, a point at -90 becomes 270 and is on the arc, while one at 45
        // becomes 405 and falls in the gap. An arc across the +x axis can be given with `to` above
        // 360.
        float a = glm::degrees(std::atan2(d.y, d.x));
        while (a < from) a += 360;
        if (a <= to) return std::abs(glm::length(d) - r) - width * 0.5f;
        // In the gap the nearest part of the arc is one of its two ends, and the distance to those
        // points makes the round caps.
        auto end = [&](float deg) { return c + r * glm::vec2(std::cos(glm::radians(deg)), std::sin(glm::radians(deg))); };
        return std::min(glm::length(p - end(from)), glm::length(p - end(to))) - width * 0.5f;
    };
}

// Straight-alpha RGBA over one cell; shapes are laid over what is there, or cut out of it.
class Painter {
public:
    // Starts fully transparent. Pixels are stored row by row, the top row first.
    explicit Painter(int size) : size_(size), px_(static_cast<std::size_t>(size * size), glm::vec4(0)) {}
    Painter& Add(const Shape& s, float alpha = 1, glm::vec3 rgb = glm::vec3(1)) {
        Each(s, [&](glm::vec4& o, float cover) {
            float a = cover * alpha;
            // Lays the new colour over the old one. Colours are stored without alpha multiplied
            // in, hence the division by `out`, and the test that keeps it from being zero. A rim
            // of alpha 0.9 over a disc of 0.55 gives 0.9 + 0.55 * 0.1 = 0.955.
            float out = a + o.a * (1 - a);
            if (out > 0) o = glm::vec4((rgb * a + glm::vec3(o) * o.a * (1 - a)) / out, out);
        });
        return *this;
    }
    // Lowers only the alpha, and only of what has been drawn so far. A shape added afterwards is
    // not affected, so the order of Add and Cut in a drawing matters.
    Painter& Cut(const Shape& s) {
        Each(s, [](glm::vec4& o, float cover) { o.a *= 1 - cover; });
        return *this;
    }
    const std::vector<glm::vec4>& pixels() const { return px_; }

private:
    template <class F>
    void Each(const Shape& s, F&& f) {
        float unitsPerTexel = 2.f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                // Samples the middle of each pixel and turns y over, as rows run downwards and
                // icon units upwards. At size 100 the first pixel is at (-0.99, 0.99).
                glm::vec2 p((static_cast<float>(x) + 0.5f) * unitsPerTexel - 1, 1 - (static_cast<float>(y) + 0.5f) * unitsPerTexel);
                // Dividing by the pixel size gives the distance in pixels: 0 on the edge means
                // half covered, half a pixel inside means full, half a pixel outside means none.
                // This relies on shapes returning true distances; a scaled one would blur or
                // harden its edge.
                float cover = std::clamp(0.5f - s(p) / unitsPerTexel, 0.f, 1.f);
                if (cover > 0) f(px_[static_cast<std::size_t>(y * size_ + x)], cover);
            }
    }
    int size_;
    std::vector<glm::vec4> px_;
};

using Drawing = void (*)(Painter&);

const glm::vec3 kInk(0.05f, 0.06f, 0.07f);

// A rifle seen from the side, muzzle to the right; the others vary it.
std::vector<glm::vec2> RifleOutline(float barrelEnd) {
    // Only the two muzzle corners use barrelEnd. It should stay above 0.4, where the barrel
    // begins, and below 1, the edge of the cell.
    return {{-0.95f, -0.05f}, {-0.95f, 0.2f}, {-0.55f, 0.22f}, {-0.45f, 0.3f}, {0.35f, 0.3f}, {0.4f, 0.2f}, {barrelEnd, 0.2f},
            {barrelEnd, 0.1f}, {0.35f, 0.1f}, {0.3f, 0.0f}, {0.05f, 0.0f}, {0.12f, -0.45f}, {-0.06f, -0.47f}, {-0.12f, 0.0f},
            {-0.3f, 0.0f}, {-0.38f, -0.3f}, {-0.52f, -0.3f}, {-0.5f, 0.0f}, {-0.6f, 0.02f}};
}

// A five-pointed star, point up.
Shape Star(glm::vec2 c, float r) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart and starting straight up, alternate between the full
        // radius and 0.42 of it. For r = 0.7 the tips lie at 0.7 and the notches at 0.294.
        float a = glm::radians(90.f + 36.f * static_cast<float>(i)), k = i % 2 ? 0.42f : 1.f;
        v.push_back(c + r * k * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Poly(std::move(v));
}

// Rank insignia: one to five chevrons for the first five ranks, one to five stars above them; each set
// centred in the cell.
template <int N>
void RankInsignia(Painter& p) {
    if constexpr (N < 5) {
        // `top` is the height of the first chevron's feet, chosen to centre the whole set. For N =
        // 2 it is (0.6 - 0.3) / 2 = 0.15, so the feet stand at 0.15, -0.15 and -0.45 and the
        // highest peak at 0.45.
        const float step = 0.3f, rise = 0.3f, top = (static_cast<float>(N) * step - rise) / 2;
        for (int i = 0; i <= N; ++i) {
            float y = top - step * static_cast<float>(i);
            p.Add(Line({-0.6f, y}, {0, y + rise}, 0.16f)).Add(Line({0, y + rise}, {0.6f, y}, 0.16f));
        }
    } else {
        constexpr int stars = N - 4;
        if constexpr (stars <= 3) {
            // Stars shrink as their number grows so that the row fits the cell, and the spacing
            // follows the radius. Three stars of 0.32 have their centres at -0.608, 0 and 0.608.
            const float r = stars == 1 ? 0.7f : stars == 2 ? 0.45f : 0.32f;
            for (int i = 0; i < stars; ++i) p.Add(Star({(static_cast<float>(i) - (stars - 1) / 2.f) * 1.9f * r, 0}, r));
        } else {
            // Two rows: two and two, or three over two.
            const float r = 0.3f;
            // The lower row has two stars, and the upper row takes the rest: two of four, or three
            // of five. With three above at -0.62, 0 and 0.62, the lower pair at -0.31 and 0.31
            // sits between them.
            const int upper = stars - 2;
            for (int i = 0; i < upper; ++i) p.Add(Star({(static_cast<float>(i) - (upper - 1) / 2.f) * 0.62f, 0.32f}, r));
            for (int i = 0; i < 2; ++i) p.Add(Star({(static_cast<float>(i) - 0.5f) * 0.62f, -0.32f}, r));
        }
    }
}

// Built on the first call, so it can be used while other statics are still being set up. The map
// sorts by name, and that order, not the order written here, decides each icon's atlas cell. The
// keys are views of string literals, which last as long as the program.
const std::map<std::string_view, Drawing>& Drawings() {
    static const std::map<std::string_view, Drawing> drawings = {
        // A dark, see-through disc with a light rim: the face of every round button.
        {"button", [](Painter& p) { p.Add(Circle({0, 0}, 0.97f), 0.55f, kInk).Add(Ring({0, 0}, 0.92f, 0.07f), 0.9f); }},
        {"stick-base",
         [](Painter& p) {
             p.Add(Circle({0, 0}, 0.97f), 0.35f, kInk).Add(Ring({0, 0}, 0.93f, 0.05f), 0.8f);
             for (int i = 0; i < 4; ++i) {
                 float a = glm::radians(90.f * static_cast<float>(i));
                 // `side` is d turned by a quarter circle, so one formula gives all four
                 // arrowheads: the tip at 0.8 from the centre, the base at 0.66.
                 glm::vec2 d(std::cos(a), std::sin(a)), side(-d.y, d.x);
                 p.Add(Poly({d * 0.8f, d * 0.66f + side * 0.1f, d * 0.66f - side * 0.1f}), 0.8f);
             }
         }},
        {"stick-knob",
         [](Painter& p) { p.Add(Circle({0, 0}, 0.95f), 0.9f).Add(Ring({0, 0}, 0.62f, 0.06f), 1, glm::vec3(0.72f)); }},
        {"fire",  // a cartridge, point up
         [](Painter& p) {
             p.Add(Box({0, -0.25f}, {0.26f, 0.45f}, 0.04f)).Add(Circle({0, 0.2f}, 0.26f)).Add(Poly({{-0.26f, 0.2f}, {0.26f, 0.2f}, {0, 0.85f}}));
             // The groove is wider than the body (0.3 against 0.26), so it cuts right through; the
             // base plate goes on after it.
             p.Cut(Box({0, -0.44f}, {0.3f, 0.03f})).Add(Box({0, -0.76f}, {0.32f, 0.07f}, 0.03f));
         }},
        // The view through a scope: dark all round a clear disc with a shaded rim, inside a clear
        // frame of one texel like every icon (the overlay covers the frame and lays its thin cross
        // lines over it as plain images, which stay sharp at any screen size).
        {"scope-view",
         [](Painter& p) {
             p.Add(Box({0, 0}, {0.975f, 0.975f}), 1, glm::vec3(0));
             // The rim follows the cut because it lies almost wholly within the hole, from 0.915
             // to 0.965 against 0.96, and would otherwise be cut away with it.
             p.Cut(Circle({0, 0}, 0.96f)).Add(Ring({0, 0}, 0.94f, 0.05f), 0.55f, glm::vec3(0));
         }},
        {"aim",  // a scope's reticle
         [](Painter& p) {
             p.Add(Ring({0, 0}, 0.72f, 0.1f)).Add(Circle({0, 0}, 0.08f));
             for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
                 p.Add(Line(d * 0.25f, d * 0.88f, 0.09f));
         }},
        {"jump",
         [](Painter& p) {
             for (float y : {0.1f, 0.5f}) p.Add(Line({-0.5f, y - 0.3f}, {0, y + 0.15f}, 0.16f)).Add(Line({0.5f, y - 0.3f}, {0, y + 0.15f}, 0.16f));
             p.Add(Box({0, -0.72f}, {0.6f, 0.06f}, 0.05f));
         }},
        {"crouch",
         [](Painter& p) {
             p.Add(Line({-0.5f, 0.55f}, {0, 0.1f}, 0.16f)).Add(Line({0.5f, 0.55f}, {0, 0.1f}, 0.16f));
             p.Add(Box({0, -0.2f}, {0.6f, 0.06f}, 0.05f)).Add(Box({0, -0.62f}, {0.6f, 0.16f}, 0.06f), 0.6f);
         }},
        {"reload",
         [](Painter& p) {
             // The arc leaves a gap from 330 round to 60 degrees, and the triangle is the
             // arrowhead on the 60-degree end, near (0.3, 0.52).
             p.Add(Arc({0, 0}, 0.6f, 60, 330, 0.16f)).Add(Poly({{0.1f, 0.78f}, {0.45f, 0.42f}, {0.58f, 0.95f}}));
             p.Add(Box({0, -0.02f}, {0.12f, 0.24f}, 0.03f));
         }},
        {"grenade",
         [](Painter& p) {
             p.Add(Circle({0, -0.18f}, 0.55f)).Add(Box({0.02f, 0.45f}, {0.2f, 0.12f}, 0.04f));
             p.Add(Box({0.3f, 0.5f}, {0.34f, 0.07f}, 0.03f, -28)).Add(Ring({-0.35f, 0.55f}, 0.16f, 0.07f));
             p.Cut(Box({0, -0.18f}, {0.6f, 0.035f})).Cut(Box({0, -0.18f}, {0.035f, 0.6f}));
         }},
        {"molotov",
         [](Painter& p) {
             p.Add(Box({0, -0.38f}, {0.32f, 0.5f}, 0.14f)).Add(Box({0, 0.22f}, {0.11f, 0.2f}, 0.03f));
             p.Add(Poly({{0, 0.98f}, {0.2f, 0.68f}, {0.12f, 0.48f}, {-0.12f, 0.48f}, {-0.2f, 0.68f}}));
             p.Cut(Box({0, -0.35f}, {0.2f, 0.12f}, 0.03f));
         }},
        {"medkit",
         [](Painter& p) {
             p.Add(Box({0, -0.12f}, {0.82f, 0.6f}, 0.14f)).Add(Arc({0, 0.48f}, 0.26f, 0, 180, 0.1f));
             // The cross is a hole made of two bars, so whatever lies behind the icon shows
             // through it.
             p.Cut(Box({0, -0.12f}, {0.4f, 0.12f})).Cut(Box({0, -0.12f}, {0.12f, 0.4f}));
         }},
        {"rifle", [](Painter& p) { p.Add(Poly(RifleOutline(0.95f))).Add(Box({-0.1f, 0.38f}, {0.18f, 0.05f})); }},
        {"sniper",
         [](Painter& p) {
             p.Add(Poly(RifleOutline(0.98f))).Add(Box({-0.05f, 0.47f}, {0.3f, 0.08f}, 0.06f)).Add(Box({-0.05f, 0.36f}, {0.05f, 0.06f}));
         }},
        {"shotgun",
         [](Painter& p) { p.Add(Poly(RifleOutline(0.95f))).Cut(Box({0.62f, 0.15f}, {0.2f, 0.02f})).Add(Box({0.6f, 0.02f}, {0.22f, 0.07f}, 0.03f)); }},
        {"pistol",
         [](Painter& p) {
             p.Add(Box({0.05f, 0.35f}, {0.75f, 0.17f}, 0.04f));
             p.Add(Poly({{-0.7f, 0.2f}, {-0.05f, 0.2f}, {-0.25f, -0.75f}, {-0.7f, -0.75f}, {-0.6f, 0.05f}}));
             p.Add(Arc({-0.02f, 0.05f}, 0.2f, 180, 320, 0.07f));
         }},
        {"knife",
         [](Painter& p) {
             p.Add(Poly({{-0.1f, 0.12f}, {0.95f, 0.12f}, {0.55f, -0.18f}, {-0.1f, -0.14f}}));
             p.Add(Box({-0.22f, -0.01f}, {0.05f, 0.26f}, 0.02f)).Add(Box({-0.6f, -0.01f}, {0.34f, 0.13f}, 0.08f));
         }},
        {"skull",  // the kill pop-up's mark
         [](Painter& p) {
             p.Add(Circle({0, 0.18f}, 0.62f)).Add(Box({0, -0.5f}, {0.36f, 0.22f}, 0.08f));
             p.Cut(Circle({-0.25f, 0.12f}, 0.17f)).Cut(Circle({0.25f, 0.12f}, 0.17f));
             p.Cut(Poly({{0, -0.08f}, {0.09f, -0.26f}, {-0.09f, -0.26f}}));
             for (float x : {-0.18f, 0.f, 0.18f}) p.Cut(Box({x, -0.6f}, {0.03f, 0.14f}));
         }},
        {"flare",  // an eight-pointed burst behind the skull
         [](Painter& p) {
             for (int i = 0; i < 8; ++i) {
                 // The start at 22.5 degrees keeps the rays off the upright and level axes. Long
                 // and short ones alternate, and the disc added last fills the middle where their
                 // bases meet.
                 float a = glm::radians(22.5f + 45.f * static_cast<float>(i)), len = i % 2 ? 0.62f : 0.95f;
                 glm::vec2 d(std::cos(a), std::sin(a)), side(-d.y, d.x);
                 p.Add(Poly({side * 0.16f, d * len, -side * 0.16f}));
             }
             p.Add(Circle({0, 0}, 0.3f));
         }},
        {"video",  // a rewarded advert: a screen with a play mark
         [](Painter& p) {
             p.Add(Box({0, 0}, {0.85f, 0.62f}, 0.16f));
             p.Cut(Poly({{-0.22f, 0.32f}, {0.36f, 0}, {-0.22f, -0.32f}}));
         }},
        {"pause", [](Painter& p) { p.Add(Box({-0.3f, 0}, {0.15f, 0.6f}, 0.05f)).Add(Box({0.3f, 0}, {0.15f, 0.6f}, 0.05f)); }},
        {"interact",  // an open hand
         [](Painter& p) {
             p.Add(Box({0.02f, -0.35f}, {0.4f, 0.38f}, 0.18f));
             for (int i = 0; i < 4; ++i) {
                 // Fingers stand at -0.3, -0.1, 0.1 and 0.3, the middle two reaching 0.7 and the
                 // outer two 0.55; the round ends add another 0.08.
                 float x = -0.3f + 0.2f * static_cast<float>(i), top = 0.55f + (i == 1 || i == 2 ? 0.15f : 0.f);
                 p.Add(Line({x, -0.1f}, {x, top}, 0.16f));
             }
             p.Add(Line({-0.35f, -0.35f}, {-0.72f, 0.05f}, 0.17f));
         }},
        {"follow",  // fall in behind: two chevrons onward
         [](Painter& p) {
             for (float x : {-0.35f, 0.2f}) p.Add(Line({x, 0.5f}, {x + 0.4f, 0}, 0.17f)).Add(Line({x, -0.5f}, {x + 0.4f, 0}, 0.17f));
         }},
        {"hold",  // stay put: a raised palm in a ring
         [](Painter& p) {
             p.Add(Ring({0, 0}, 0.82f, 0.12f));
             p.Add(Box({0, -0.2f}, {0.28f, 0.25f}, 0.1f));
             for (float x : {-0.2f, -0.07f, 0.07f, 0.2f}) p.Add(Line({x, -0.1f}, {x, 0.42f}, 0.1f));
         }},
        {"attack",  // engage: arrows closing in on a target
         [](Painter& p) {
             p.Add(Ring({0, 0}, 0.3f, 0.1f)).Add(Circle({0, 0}, 0.07f));
             for (int i = 0; i < 4; ++i) {
                 float a = glm::radians(45.f + 90.f * static_cast<float>(i));
                 glm::vec2 d(std::cos(a), std::sin(a)), side(-d.y, d.x);
                 // The tip is the point nearest the centre, 0.48 against 0.78 for the base, so
                 // these arrowheads point inwards, unlike those of the stick base.
                 p.Add(Poly({d * 0.48f, d * 0.78f + side * 0.17f, d * 0.78f - side * 0.17f}));
             }
         }},
        {"health",
         [](Painter& p) {
             p.Add(Circle({-0.3f, 0.2f}, 0.34f)).Add(Circle({0.3f, 0.2f}, 0.34f)).Add(Poly({{-0.62f, 0.08f}, {0.62f, 0.08f}, {0, -0.7f}}));
         }},
        {"ammo",
         [](Painter& p) {
             for (float x : {-0.45f, 0.f, 0.45f})
                 p.Add(Box({x, -0.25f}, {0.14f, 0.4f}, 0.03f)).Add(Circle({x, 0.15f}, 0.14f)).Add(Poly({{x - 0.14f, 0.15f}, {x + 0.14f, 0.15f}, {x, 0.62f}}));
         }},
        {"objective",  // where to go: a hollow diamond with a dot, over a point down at the place
         [](Painter& p) {
             p.Add(Box({0, 0.18f}, {0.5f, 0.5f}, 0.06f, 45)).Cut(Box({0, 0.18f}, {0.32f, 0.32f}, 0.03f, 45));
             // The dot has to come after the cut that hollows the diamond, or it would be cut away
             // too.
             p.Add(Circle({0, 0.18f}, 0.13f)).Add(Poly({{-0.2f, -0.62f}, {0.2f, -0.62f}, {0, -0.92f}}));
         }},
        {"objective-arrow",  // the way to it from the screen's edge: an arrowhead, point up
         [](Painter& p) { p.Add(Poly({{0, 0.9f}, {0.78f, -0.62f}, {0, -0.25f}, {-0.78f, -0.62f}})); }},
        {"coin",  // a stamped coin: a rim, and a bar across the face
         [](Painter& p) { p.Add(Circle({0, 0}, 0.85f)).Cut(Ring({0, 0}, 0.62f, 0.09f)).Cut(Box({0, 0}, {0.1f, 0.34f}, 0.04f)); }},
        {"rank0", RankInsignia<0>}, {"rank1", RankInsignia<1>}, {"rank2", RankInsignia<2>}, {"rank3", RankInsignia<3>},
        {"rank4", RankInsignia<4>}, {"rank5", RankInsignia<5>}, {"rank6", RankInsignia<6>}, {"rank7", RankInsignia<7>},
        {"rank8", RankInsignia<8>}, {"rank9", RankInsignia<9>},
    };
    return drawings;
}

// `sprites` holds only the icons asked for so far, and all of them share the one texture.
struct Atlas {
    std::shared_ptr<Texture2D> texture;
    std::map<std::string_view, std::shared_ptr<Sprite>> sprites;
};

Atlas& TheAtlas() {
    static Atlas atlas = [] {
        Atlas a;
        a.texture = std::make_shared<Texture2D>();
        // Rows are rounded up: the 40 drawings fill five rows of eight, and a 41st would open a
        // sixth. The height is then doubled from 1 until the rows fit, which makes it a power of
        // two.
        int cells = static_cast<int>(Drawings().size()), columns = 8, rows = (cells + columns - 1) / columns;
        a.texture->width = columns * HudIcons::kCell;
        a.texture->height = 1;
        while (a.texture->height < rows * HudIcons::kCell) a.texture->height *= 2;
        // Four bytes per pixel, all zero, so margins and cells not yet drawn are transparent.
        a.texture->pixels.assign(static_cast<std::size_t>(a.texture->width * a.texture->height) * 4, 0);
        a.texture->id = Texture2D::NextId();
        return a;
    }();
    return atlas;
}

// Each icon keeps a clear margin inside its cell, so mip levels do not bleed one into the next.
constexpr int kMargin = 6;

std::shared_ptr<Sprite> Rasterise(std::string_view name, int index) {
    Atlas& a = TheAtlas();
    const int inner = HudIcons::kCell - 2 * kMargin;
    Painter painter(inner);
    Drawings().at(name)(painter);
    // The 8 here must match `columns` in TheAtlas, or icons would land outside their rows. Index
    // 10 goes to column 2 of row 1, moved in by the margin.
    int cx = (index % 8) * HudIcons::kCell + kMargin, cy = (index / 8) * HudIcons::kCell + kMargin;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            glm::vec4 c = painter.pixels()[static_cast<std::size_t>(y * inner + x)];
            std::uint8_t* px = &a.texture->pixels[(static_cast<std::size_t>(cy + y) * static_cast<std::size_t>(a.texture->width) +
                                                  static_cast<std::size_t>(cx + x)) *
                                                 4];
            // Clamps, then rounds to the nearest byte: 0.5 becomes 127.5 and is stored as 128.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.f, 1.f) * 255));
        }
    // Raised after the pixels are written, because the texture may already be in use when a
    // further icon is added and the number shows that its contents changed.
    a.texture->version++;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = "icons/" + std::string(name);
    sprite->texture = a.texture;
    auto w = static_cast<float>(a.texture->width), h = static_cast<float>(a.texture->height);
    // Left, top, right and bottom as fractions of the atlas, with v counted from the first row of
    // pixels. Only the drawn part is covered, not the margin.
    sprite->uv = {static_cast<float>(cx) / w, static_cast<float>(cy) / h, static_cast<float>(cx + inner) / w,
                  static_cast<float>(cy + inner) / h};
    return sprite;
}

std::shared_ptr<Sprite> LoadIcon(const std::string& path, std::string& error) {
    // Drops the six characters of "icons/"; the path must be at least that long, as substr throws
    // otherwise.
    return HudIcons::Get(std::string_view(path).substr(6), error);
}

// The comma expression makes the AddSource call run as part of initialising this constant, before
// any icon path can be resolved through it.
const bool registered = (Sprite::AddSource("icons/", &LoadIcon), true);
}  // namespace

const std::vector<std::string_view>& HudIcons::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        // Gives the names in the map's sorted order, which is also the order of the atlas cells.
        for (auto& [name, drawing] : Drawings()) n.push_back(name);
        return n;
    }();
    return names;
}

std::shared_ptr<Sprite> HudIcons::Get(std::string_view name, std::string& error) {
    (void)registered;
    Atlas& a = TheAtlas();
    // Later requests get the same sprite object, so an icon is drawn once at most.
    if (auto it = a.sprites.find(name); it != a.sprites.end()) return it->second;
    auto known = Drawings().find(name);
    if (known == Drawings().end()) {
        // An unknown name sets `error` and returns null; on success `error` is left untouched.
        error = "no icon named \"" + std::string(name) + "\"";
        return nullptr;
    }
    int index = static_cast<int>(std::distance(Drawings().begin(), known));
    // Stores the map's own key, not `name`: the cache keeps only a view, and the caller's string
    // may be gone by the next lookup.
    return a.sprites[known->first] = Rasterise(known->first, index);
}

// The texture exists at full size from the first call, but shows only those icons that Get has
// already made.
std::shared_ptr<Texture2D> HudIcons::atlas() { return TheAtlas().texture; }
