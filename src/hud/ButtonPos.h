#pragma once
// Applies the layout a player stored for one on-screen control (keys: the object's name followed by
// "Scale", "Opacity", "x" and "y"). A stored 0 means never customised: scale 0 and opacity 0 are not
// applied, and the position is not applied while its x is 0. A mission control (`isTouchControl`)
// applies its held layout again every frame, so nothing else moves it; the customisation screen's
// copies are laid out once and then edited.
#include <glm/vec2.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CanvasRenderer;
class RectTransform;

class ButtonPos : public Component {
public:
    bool isTouchControl = false;
    // The authored anchored position, where a reset puts the control; when neither is authored the
    // position the control starts at is taken.
    float DefaultPosx = 0;
    float DefaultPosy = 0;

    Ref<RectTransform> tr;
    Ref<CanvasRenderer> rc;
    float scale = 0;
    float opacity = 0;
    glm::vec2 pos{0};

    void UpdateTouchControlsPref();
    void UpdateValues() { UpdateTouchControlsPref(); }
    void UpdateTouchControlsLocal();
    void ResetPos();
    void SaveAll();

    static void Describe(TypeBuilder<ButtonPos>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};
