/*
 * Connects the engine's input and frame loop to the UI. At the start of a frame UiSystem turns
 * touches, mouse moves, the wheel and editing keys into the same Feed calls that outside callers
 * can use, and after LateUpdate it runs the layout pass. Queries such as Raycast and WorldCanvases
 * work on the result of UiFrame::Build. The focused field, the follow-input switch and the last
 * mouse position live in one shared state.
 */
#include "platform/ui/Ui.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiLayout.h"

namespace {
struct UiState {
    bool followInput = true;
    Ref<InputField> focus;
    glm::vec2 lastMouse{0};
};
UiState& S() {
    static UiState s;
    return s;
}

constexpr int kClickPointer = 1000;  // Click() uses its own pointer so a held mouse is left alone

// Before anything reads the screen: pointers from Input become UI events. After LateUpdate, before
// rendering: the layout pass, so the renderer and the next frame's hits see this frame's changes.
class UiSystem final : public EngineSystem {
public:
    void BeginFrame() override {
        if (!S().followInput || Canvas::All().empty()) return;
        bool finger0 = false;
        for (int i = 0, n = Input::touchCount(); i < n; ++i) {
            Touch t = Input::GetTouch(i);
            // Any touch by finger 0, whatever its phase, suppresses the hover move below, because
            // Feed already reports that pointer.
            finger0 = finger0 || t.fingerId == 0;
            Feed(t);
        }
        // A mouse moving with no button held hovers (finger 0 is the mouse).
        glm::vec2 mouse = Input::mousePosition();
        if (!finger0 && mouse != S().lastMouse) Ui::FeedPointer(0, PointerKind::Move, mouse.x, mouse.y);
        S().lastMouse = mouse;
        if (float wheel = Input::mouseScrollDelta(); wheel != 0) Ui::FeedScroll(mouse.x, mouse.y, wheel);
        // FeedKey looks the focus up again for each key, so if one key ends the edit, a later key
        // in the same frame finds no field and is dropped.
        if (Ui::focusedInput())
            for (KeyCode k : {KeyCode::Backspace, KeyCode::Return, KeyCode::Escape})
                if (Input::GetKeyDown(k)) Ui::FeedKey(k);
    }
    // The finger id doubles as the pointer id, and a stationary touch sends nothing.
    static void Feed(const Touch& t) {
        switch (t.phase) {
            case TouchPhase::Began: Ui::FeedPointer(t.fingerId, PointerKind::Down, t.position.x, t.position.y); break;
            case TouchPhase::Moved: Ui::FeedPointer(t.fingerId, PointerKind::Move, t.position.x, t.position.y); break;
            case TouchPhase::Ended: Ui::FeedPointer(t.fingerId, PointerKind::Up, t.position.x, t.position.y); break;
            case TouchPhase::Canceled: Ui::FeedPointer(t.fingerId, PointerKind::Cancel, t.position.x, t.position.y); break;
            case TouchPhase::Stationary: break;
        }
    }
    void AfterLateUpdate() override {
        if (!Canvas::All().empty()) UiFrame::Pass();
    }
    int order() const override { return -500; }  // after Input (first), before the renderer
};
}  // namespace

void Ui::EnsureSystem() {
    static UiSystem system;
    // The initialiser runs on the first call only, so repeated calls add the system once. The
    // comma expression is there just to give the constant a value.
    static const bool added = (Engine::AddSystem(&system), true);
    (void)added;
}

void Ui::SetScreenSize(int width, int height) { UiLayout::SetScreenSize(width, height); }
glm::vec2 Ui::screenSize() { return UiLayout::screenSize(); }
void Ui::SetWorldCamera(const glm::mat4& viewProjection) { UiLayout::SetWorldCamera(viewProjection); }
void Ui::ClearWorldCamera() { UiLayout::ClearWorldCamera(); }

void Ui::FeedPointer(int id, PointerKind kind, float x, float y) {
    EnsureSystem();
    UiEventSystem::Pointer(id, kind, {x, y});
}

void Ui::FeedScroll(float x, float y, float delta) { UiEventSystem::Scroll({x, y}, delta); }

void Ui::FeedText(std::string_view utf8) {
    if (InputField* f = focusedInput()) f->Type(utf8);
}

void Ui::FeedKey(KeyCode key) {
    if (InputField* f = focusedInput()) f->Key(key);
}

void Ui::SetFollowInput(bool follow) { S().followInput = follow; }
bool Ui::followsInput() { return S().followInput; }

std::vector<SceneObject*> Ui::Raycast(float x, float y) { return UiFrame::Build().Raycast({x, y}); }

// True means the press and release were sent to a reachable target, not that anything reacted to
// them.
bool Ui::Click(std::string_view path) {
    SceneObject* o = SceneManager::FindPath(path);
    if (!o || !o->activeInHierarchy()) {
        Log::Error("Ui click: no active object at " + std::string(path));
        return false;
    }
    UiRect r = RectOf(*o);
    glm::vec2 c = r.center();
    auto hits = Raycast(c.x, c.y);
    // A hit on a descendant counts too, so a button whose label lies on top of it can still be
    // clicked by the button's path.
    bool reached = !hits.empty() && (hits.front() == o || hits.front()->transform().IsChildOf(&o->transform()));
    if (!reached) {
        std::string above = hits.empty() ? std::string("nothing") : hits.front()->path();
        Log::Error("Ui click: " + std::string(path) + " is not the topmost target at its centre (" + above + " is)");
        return false;
    }
    FeedPointer(kClickPointer, PointerKind::Down, c.x, c.y);
    FeedPointer(kClickPointer, PointerKind::Up, c.x, c.y);
    return true;
}

UiRect Ui::RectOf(const SceneObject& object) {
    auto* rt = object.GetComponent<RectTransform>();
    if (rt) return rt->screenRect();
    UiPlacement p = UiLayout::Place(object.transform());
    if (!p.valid()) return {};
    // Inverted start bounds, so the first projected corner replaces both.
    glm::vec2 lo(1e30f), hi(-1e30f);
    const UiRect& r = p.rect;
    // All four corners are projected, since on a turned canvas any of them can be the outermost.
    // Corners spanning x 100 to 220 and y 40 to 90 give {100, 40, 120, 50}. If a single corner
    // cannot be projected, the whole result is empty.
    for (glm::vec2 k : {r.min(), r.max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
        glm::vec2 s;
        if (!UiLayout::CanvasToScreen(*p.canvas, glm::vec3(p.toCanvas * glm::vec4(k, 0, 1)), s)) return {};
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect Ui::RectOf(std::string_view path) {
    SceneObject* o = SceneManager::FindPath(path);
    return o ? RectOf(*o) : UiRect{};
}

InputField* Ui::focusedInput() { return S().focus.get(); }

void Ui::SetFocus(InputField* field) {
    InputField* old = S().focus.get();
    // Focusing the same field again must not go further, or it would end the edit in progress and
    // overwrite the saved text.
    if (old == field) return;
    // The focus moves before EndEdit runs, so code called from there already sees the new field.
    // The new field then saves its current text as the one its edit began with.
    S().focus = field;
    if (old) old->EndEdit();
    if (field) field->original_ = field->text;
}

void Ui::Layout() { UiFrame::Build(); }

std::vector<Canvas*> Ui::WorldCanvases() {
    std::vector<Canvas*> out;
    for (auto& cf : UiFrame::Build().canvases)
        if (!cf.canvas->screenSpace()) out.push_back(cf.canvas);
    return out;
}

void Ui::Reset() {
    UiEventSystem::Reset();
    UiFrame::Forget();
    // Cleared directly rather than through SetFocus, so EndEdit is not called on the old field.
    S().focus = nullptr;
    S().followInput = true;
    S().lastMouse = {0, 0};
    UiLayout::ClearWorldCamera();
    UiLayout::SetScreenSize(1280, 720);
}
