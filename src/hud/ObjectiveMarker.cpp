/*
 * Keeps the objective line and the target's marker or arrow up to date. SetObjective stores the
 * text and target and fits the panel; LateUpdate then has Place work out in screen pixels where
 * the target falls, converts that to canvas units and moves the marker or the arrow there, along
 * with the distance label. Place reads no member state, so its result depends only on its
 * arguments.
 */
#include "hud/ObjectiveMarker.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "mission/SharedEventManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Ui.h"

NF_REGISTER(ObjectiveMarker)

void ObjectiveMarker::Describe(TypeBuilder<ObjectiveMarker>& t) {
    using M = ObjectiveMarker;
    t.Field("line", &M::line)
        .Field("linePanel", &M::linePanel)
        .Field("marker", &M::marker)
        .Field("distanceText", &M::distanceText)
        .Field("arrow", &M::arrow)
        .Field("linePadding", &M::linePadding)
        .Field("edgeMargin", &M::edgeMargin)
        .Field("heightOffset", &M::heightOffset)
        .Field("markerLabelOffset", &M::markerLabelOffset)
        .Field("arrowLabelInset", &M::arrowLabelInset)
        .State("objectiveText", &M::objectiveText)
        .State("target", &M::target)
        .Op("SetObjective", &M::SetObjective);
}

// Applies the text and target already held, so the parts agree with them from the start.
void ObjectiveMarker::Awake() { SetObjective(objectiveText, target.get()); }

void ObjectiveMarker::SetObjective(const std::string& text, Transform* markerTarget) {
    objectiveText = text;
    target = markerTarget;
    if (Text* l = line.get()) l->SetText(text);
    // Without a panel of its own, the label's object is shown, hidden and fitted instead.
    SceneObject* panel = linePanel ? linePanel.get() : line ? &line->gameObject() : nullptr;
    if (panel) {
        panel->SetActive(!text.empty());
        FitPanel(*panel);
    }
    // A new target shows nothing here: its parts appear in LateUpdate, which also places them.
    if (!markerTarget) Show(false, false);
}

// A short line takes a short panel, which keeps it clear of the corners on narrow screens.
void ObjectiveMarker::FitPanel(SceneObject& panel) {
    auto* rt = panel.GetComponent<RectTransform>();
    Text* l = line.get();
    if (!rt || !l) return;
    // Kept on the first call only, because the width is overwritten below; reading it again would
    // let one short text cap all later ones.
    if (panelWidth_ < 0) panelWidth_ = rt->sizeDelta.x;
    // A label stretched across the panel is narrower by its own (negative) size.
    float inset = 0;
    if (auto* labelRect = l->GetComponent<RectTransform>(); labelRect && &l->gameObject() != &panel &&
                                                             labelRect->anchorMin.x == 0 && labelRect->anchorMax.x == 1)
        inset = -labelRect->sizeDelta.x;
    // With a preferred width of 200, an inset of 16 and padding of 20 the panel is 256 wide, or
    // its authored width if that is smaller.
    rt->sizeDelta.x = std::min(panelWidth_, l->preferredWidth() + inset + 2 * linePadding);
}

ObjectiveMarker::Placement ObjectiveMarker::Place(const Camera& camera, const glm::vec3& world, glm::vec2 screen,
                                                  float margin) {
    Placement p;
    const Transform& eye = camera.transform();
    const glm::vec3 local = glm::inverse(eye.rotation()) * (world - eye.position());  // x right, y up, z ahead
    // Points behind the camera must not reach the projection: they would come out mirrored and
    // could pass the bounds test as visible.
    if (local.z > camera.nearClipPlane) {
        const glm::vec3 at = camera.WorldToScreenPoint(world);
        if (at.x >= 0 && at.x <= screen.x && at.y >= 0 && at.y <= screen.y) {
            p.onScreen = true;
            p.screen = glm::vec2(at);
            return p;
        }
    }
    // Off screen or behind: the way the point lies from the view's axis. In front this is the
    // direction to its projection; behind it still tells left from right, and straight behind is down.
    glm::vec2 d(local.x, -local.y);
    const float length = glm::length(d);
    p.direction = length > 1e-4f ? d / length : glm::vec2(0, 1);
    // At least one pixel each way, so a margin wider than half the screen cannot turn the box
    // inside out.
    const glm::vec2 half = glm::max(screen * 0.5f - glm::vec2(margin), glm::vec2(1));
    float reach = 1e9f;
    // The nearer edge wins, and a zero component is skipped to avoid dividing by it. On 1920x1080
    // with margin 56, `half` is (904, 484); direction (0.6, 0.8) gives min(1507, 605) = 605, so
    // the arrow sits at (1323, 1024).
    if (std::abs(p.direction.x) > 1e-6f) reach = std::min(reach, half.x / std::abs(p.direction.x));
    if (std::abs(p.direction.y) > 1e-6f) reach = std::min(reach, half.y / std::abs(p.direction.y));
    p.screen = screen * 0.5f + p.direction * reach;
    return p;
}

glm::vec3 ObjectiveMarker::MeasuredFrom(const Camera& camera) const {
    if (SharedEventManager* hub = SharedEventManager::Instance)
        if (SceneObject* player = hub->mainPlayer.get()) return player->transform().position();
    return camera.transform().position();
}

void ObjectiveMarker::PlaceAt(SceneObject* part, glm::vec2 canvasPoint) {
    if (part)
        if (auto* rt = part->GetComponent<RectTransform>()) rt->anchoredPosition = canvasPoint;
}

void ObjectiveMarker::Show(bool markerShown, bool arrowShown) {
    if (SceneObject* m = marker.get()) m->SetActive(markerShown);
    if (SceneObject* a = arrow.get()) a->SetActive(arrowShown);
    if (Text* d = distanceText.get()) d->gameObject().SetActive(markerShown || arrowShown);
}

// After the camera has moved for the frame.
void ObjectiveMarker::LateUpdate() {
    Transform* goal = target.get();
    Camera* camera = Camera::main();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!goal || !camera || !canvas) {
        Show(false, false);
        return;
    }
    const float scale = canvas->scaleFactor();
    // Place works in pixels, so the canvas size and margin are multiplied by the scale, and its
    // answer is divided by it again below.
    const glm::vec2 screen = canvas->size() * scale;
    const glm::vec3 point = goal->position() + glm::vec3(0, heightOffset, 0);
    const Placement p = Place(*camera, point, screen, edgeMargin * scale);
    // Canvas units from the centre, y up.
    const glm::vec2 at = glm::vec2(p.screen.x - screen.x * 0.5f, screen.y * 0.5f - p.screen.y) / scale;
    if (Text* d = distanceText.get()) {
        // Measured to the target itself, not the raised point, so `heightOffset` adds nothing;
        // 23.6 reads as 24.
        const long metres = std::lround(glm::distance(MeasuredFrom(*camera), goal->position()));
        d->SetText(std::to_string(metres) + " m");
    }
    Show(p.onScreen, !p.onScreen);
    if (p.onScreen) {
        PlaceAt(marker.get(), at);
        if (Text* d = distanceText.get()) PlaceAt(&d->gameObject(), at - glm::vec2(0, markerLabelOffset));
        return;
    }
    // Screen y runs down and canvas y up, hence the flip. A target to the right gives (1, 0) and
    // an angle of -90 degrees, turning the upward arrow right.
    const glm::vec2 way(p.direction.x, -p.direction.y);  // canvas axes
    PlaceAt(arrow.get(), at);
    // The arrow is drawn pointing up; turned by θ it points (-sin θ, cos θ).
    if (SceneObject* a = arrow.get()) a->transform().SetLocalRotation(glm::angleAxis(std::atan2(-way.x, way.y), glm::vec3(0, 0, 1)));
    if (Text* d = distanceText.get()) PlaceAt(&d->gameObject(), at - way * arrowLabelInset);
}
