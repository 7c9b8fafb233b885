#pragma once
// The layout editor: pick a control (UIDrag), drag it, scale and fade it with the two sliders, then
// save the layout to the preference store or reset it to the authored one.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CanvasRenderer;
class RectTransform;
class Slider;
class Text;

class CustomizeUI : public Component {
public:
    static inline CustomizeUI* instance = nullptr;

    Ref<RectTransform> SelectedBtn;
    Ref<CanvasRenderer> SelectedBTnCanvas;
    Ref<SceneObject> RecentBtn;
    float CurrentBtnSize = 0;
    float CurrentOpacity = 0;
    Ref<Slider> ScalerSlider, OpacitySlider;
    Ref<Text> SizeText, OpacityText;
    std::vector<Ref<SceneObject>> Buttons;
    glm::vec4 SelectedBtnColor{1, 0.75f, 0.3f, 1};
    glm::vec4 NormalColor{1, 1, 1, 1};
    Ref<SceneObject> SavedText, ResetText;

    void ChangeSize(float value);
    void ChangeOpacity(float value);
    void GetCurrentBTn();
    void ChangeBackColor();
    void SetSliderScaleValue(float scale);
    void SetSliderOpacValue(float opac);
    void ResetUI();
    void SaveUI();
    void CloseText();
    // A press on a control's UIDrag.
    void Select(RectTransform* control);

    static constexpr float kNoticeSeconds = 2;
    static void Describe(TypeBuilder<CustomizeUI>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
