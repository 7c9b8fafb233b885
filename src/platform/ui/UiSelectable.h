#pragma once
// Widgets the pointer works: Selectable (the shared state and colour tint) and Button.
// A widget is interactable when its own flag and every CanvasGroup above it allow it. Its target
// graphic (the Graphic on the same object unless set) is tinted by state: normal, highlighted (pointer
// over it), pressed, disabled.
#include <glm/glm.hpp>

#include "platform/core/Events.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEvents.h"

class Graphic;

struct ColorBlock {
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    static void Describe(TypeBuilder<ColorBlock>& t);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IUiRefresh {
public:
    NF_REGISTRY_BASE(Selectable)
    enum class Transition { None, ColorTint };
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable = on; }
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }
    Graphic* target() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnUiRefresh() override;
    static void Describe(TypeBuilder<Selectable>& t);

protected:
    void OnDisable() override;
    void ApplyTint();

private:
    bool inside_ = false;
    bool down_ = false;
};
template <>
struct EnumNames<Selectable::Transition> {
    static constexpr std::array names{"None", "ColorTint"};
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    EventList<> onClick;
    // Clicks the button from code or data, when it is interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    static void Describe(TypeBuilder<Button>& t);
};
