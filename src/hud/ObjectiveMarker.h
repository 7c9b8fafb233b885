#pragma once
// Where to go next: the current stage's one-line objective at the top of the HUD, and a marker over
// its target's place on screen with the distance under it ("24 m"). A target behind the camera or off
// screen gets an arrow at the screen's edge instead, on the line from the screen's centre toward it
// (as seen by the camera: right for a point to the right, down for one straight behind), pointing
// that way. The parts are authored under a screen-space canvas, anchored at its centre; hiding the
// canvas (cutscenes, death, the win) hides them all. The distance is measured from the player, or
// from the camera while there is none.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Camera;
class Text;

class ObjectiveMarker : public Component {
public:
    // Authored: the objective line (and the panel behind it, shown with it), the marker, its distance
    // label and the edge arrow (drawn pointing up).
    Ref<Text> line;
    Ref<SceneObject> linePanel;
    Ref<SceneObject> marker;
    Ref<Text> distanceText;
    Ref<SceneObject> arrow;
    // The panel hugs its words with this much room each side (canvas units), up to its authored width.
    float linePadding = 20;
    // Canvas units kept clear between the arrow's centre and the screen's edge.
    float edgeMargin = 56;
    // The marker floats this far above the target's point, metres.
    float heightOffset = 1.2f;
    // Canvas units from the marker down, or from the arrow toward the screen's centre, to the distance.
    float markerLabelOffset = 34;
    float arrowLabelInset = 52;

    // Run-time: what the current stage asks for.
    std::string objectiveText;
    Ref<Transform> target;

    // The line (empty hides it) and the marker's target (none hides marker and arrow).
    void SetObjective(const std::string& text, Transform* markerTarget);

    static void Describe(TypeBuilder<ObjectiveMarker>& t);

    // Where a world point shows for a camera on a screen of `screen` pixels, with the arrow kept
    // `margin` pixels inside the edges. Screen pixels from the top-left, y down.
    struct Placement {
        bool onScreen = false;
        glm::vec2 screen{0};     // the marker's point, or the arrow's place on the edge
        glm::vec2 direction{0};  // unit, screen axes: where the arrow points (off screen only)
    };
    static Placement Place(const Camera& camera, const glm::vec3& world, glm::vec2 screen, float margin);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FitPanel(SceneObject& panel);
    void Show(bool markerShown, bool arrowShown);
    static void PlaceAt(SceneObject* part, glm::vec2 canvasPoint);
    glm::vec3 MeasuredFrom(const Camera& camera) const;
    float panelWidth_ = -1;  // as authored
};
