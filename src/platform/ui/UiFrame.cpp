#include "platform/ui/UiFrame.h"

#include <algorithm>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiScrollRect.h"

namespace {
// Passed by value, so what a node changes reaches its descendants but not its siblings.
struct VisitState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    glm::vec4 clip{0};
    std::vector<const Transform*> viewports;  // scroll views clip at these
};

glm::vec4 Bounds(const glm::vec2 (&c)[4]) {
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo, hi};
}

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    glm::vec4 r{glm::max(glm::vec2(a), glm::vec2(b)), glm::min(glm::vec2(a.z, a.w), glm::vec2(b.z, b.w))};
    r.z = std::max(r.z, r.x);
    r.w = std::max(r.w, r.y);
    return r;
}

// A group of 0.5 under a parent of 0.5 gives 0.25; with ignoreParentGroups it gives 0.5 and also
// drops the inherited blocking.
void ApplyGroup(const SceneObject& o, VisitState& st) {
    o.ForEachComponent<CanvasGroup>([&st](CanvasGroup* g) {
        if (!g->enabled()) return;
        if (g->ignoreParentGroups) {
            st.alpha = g->alpha;
            st.blocks = g->blocksRaycasts;
        } else {
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
        }
    });
}

bool ClipsChildren(const SceneObject& o, const VisitState& st) {
    auto* m2 = o.GetComponent<RectMask2D>();
    auto* m = o.GetComponent<Mask>();
    if ((m2 && m2->enabled()) || (m && m->enabled())) return true;
    // Visit adds a scroll view's viewport before asking, so a scroll view that is its own viewport
    // clips too.
    return std::find(st.viewports.begin(), st.viewports.end(), &o.transform()) != st.viewports.end();
}

void RunRefreshHooks(SceneObject& o) {
    const auto& components = o.components();
    for (std::size_t i = 0; i < components.size(); ++i)  // by index: a hook may add a component
        if (Component* c = components[i].get(); c->enabled())
            if (auto* r = c->As<IUiRefresh>()) r->OnUiRefresh();
}

// The object's node, and what it hands down to its children (group alpha, clipping).
void AddNode(UiCanvasFrame& cf, SceneObject& o, const UiPlacement& place, VisitState& st) {
    ApplyGroup(o, st);
    UiNode node;
    node.object = &o;
    node.place = place;
    const UiRect& r = place.rect;
    glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) node.corners[i] = glm::vec2(place.toCanvas * glm::vec4(local[i], 0, 1));
    node.alpha = st.alpha;
    node.blocksRaycasts = st.blocks;
    node.clipped = st.clipped;
    node.clip = st.clip;
    if (auto* m = o.GetComponent<Mask>(); m && m->enabled()) node.hideGraphic = !m->showMaskGraphic;
    cf.nodes.push_back(node);

    if (auto* sr = o.GetComponent<ScrollRect>(); sr && sr->enabled()) st.viewports.push_back(&sr->viewportTransform());
    if (ClipsChildren(o, st)) {
        glm::vec4 b = Bounds(node.corners);
        st.clip = st.clipped ? Intersect(st.clip, b) : b;
        st.clipped = true;
    }
}

void Visit(UiCanvasFrame& cf, Transform& t, const UiPlacement& place, VisitState st) {
    SceneObject& o = t.gameObject();
    RunRefreshHooks(o);
    AddNode(cf, o, place, st);
    // By index, so a refresh hook that re-parents cannot leave us reading a moved list.
    for (std::size_t i = 0; i < t.children().size(); ++i)
        if (Transform* child = t.children()[i]; child->gameObject().activeSelf())
            Visit(cf, *child, UiLayout::PlaceChild(place, *child), st);
}

// Only what a pass does to the widgets, for a pass nobody reads: the hooks run and driven transforms
// are placed, in Visit's order; no node, group or clip is worked out.
void Refresh(Transform& t, const UiPlacement& place) {
    RunRefreshHooks(t.gameObject());
    for (std::size_t i = 0; i < t.children().size(); ++i)
        if (Transform* child = t.children()[i]; child->gameObject().activeSelf())
            Refresh(*child, UiLayout::PlaceChild(place, *child, false));
}

// The point is inside when it lies on the same side of all four edges. Either winding works, so a
// mirrored quad is handled too. For corners (0,0), (0,2), (2,2), (2,0), point (1,1) gives -2 at
// each edge, while (3,1) gives -6, -2, then +2 and fails.
bool InQuad(const glm::vec2 (&c)[4], glm::vec2 p) {
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        if (sign == 0) sign = cross;
        else if ((cross > 0) != (sign > 0)) return false;
    }
    // The sign stays 0 when each edge gave 0, as for a quad shrunk to a point; then only its first
    // corner counts.
    return sign != 0 || (p == c[0]);
}
}  // namespace

bool UiNode::Contains(glm::vec2 canvasPoint) const {
    if (clipped && (canvasPoint.x < clip.x || canvasPoint.y < clip.y || canvasPoint.x > clip.z || canvasPoint.y > clip.w))
        return false;
    return InQuad(corners, canvasPoint);
}

namespace {
// Enabled root canvases in draw order.
std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->screenSpace() != b->screenSpace()) return !a->screenSpace();
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

// What a kept frame's raw pointers and placements depend on.
struct Stamp {
    std::uint64_t lives = 0, activation = 0, enabling = 0, moves = 0;
    glm::vec2 screen{0};
    bool operator==(const Stamp&) const = default;
    static Stamp Now() {
        return {Object::lifeChanges(), SceneObject::activationChanges(), Component::enableChanges(),
                Transform::changeCount(), UiLayout::screenSize()};
    }
};
struct Kept {
    UiFrame frame;
    Stamp stamp;
    bool unread = false;
    bool wanted = true;  // the last pass was read (or none was made yet)
};
Kept& K() {
    static Kept k;
    return k;
}

void Lay(Kept& k) {
    k.frame = UiFrame::Build();
    k.stamp = Stamp::Now();  // after the refresh hooks, which may move things themselves
    k.unread = true;
}
}  // namespace

const UiFrame& UiFrame::Pass() {
    Kept& k = K();
    if (!k.wanted) {
        // Nothing read the last pass (the headless game draws no UI): the widgets' hooks still run,
        // and driven transforms are placed, as their state is the game's; the nodes are not built.
        for (Canvas* c : RootCanvases()) Refresh(c->transform(), UiLayout::PlaceCanvas(*c));
        k.frame = UiFrame{};
        k.unread = false;
        return k.frame;
    }
    Lay(k);
    k.wanted = false;
    return k.frame;
}

const UiFrame& UiFrame::Current() {
    Kept& k = K();
    k.wanted = true;
    if (!k.unread || !(k.stamp == Stamp::Now())) Lay(k);
    k.unread = false;
    return k.frame;
}

void UiFrame::Forget() { K() = Kept{}; }

UiFrame UiFrame::Build() {
    UiFrame f;
    for (Canvas* c : RootCanvases()) {
        UiCanvasFrame cf;
        cf.canvas = c;
        Visit(cf, c->transform(), UiLayout::PlaceCanvas(*c), VisitState{});
        f.canvases.push_back(std::move(cf));
    }
    return f;
}

std::vector<SceneObject*> UiFrame::Raycast(glm::vec2 screen) const {
    std::vector<SceneObject*> hits;
    for (auto cf = canvases.rbegin(); cf != canvases.rend(); ++cf) {
        glm::vec2 p;
        if (!UiLayout::ScreenToCanvas(*cf->canvas, screen, p)) continue;
        for (auto n = cf->nodes.rbegin(); n != cf->nodes.rend(); ++n) {
            if (!n->blocksRaycasts) continue;
            bool target = false;
            // Alpha is not tested, so a fully transparent graphic can still take hits.
            n->object->ForEachComponent<Graphic>([&target](Graphic* g) { target = target || (g->enabled() && g->raycastTarget); });
            if (target && n->Contains(p)) hits.push_back(n->object);
        }
    }
    return hits;
}
