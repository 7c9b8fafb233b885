#pragma once
// A floating health bar over a character: three stacked sprites (background, a lagging middle bar
// that shows the part just lost, and the top bar). On a change the top bar shrinks over 0.2 s and the
// middle one over 0.5 s; then the whole bar fades out over 1 s. The bars shrink toward their left end.
#include <array>
#include <glm/glm.hpp>

#include "platform/anim/Tween.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class SpriteRenderer;

class AnimatedHealthBar : public Component {
public:
    Ref<SpriteRenderer> healthBarLowest;
    Ref<SpriteRenderer> healthBarMid;
    Ref<SpriteRenderer> healthBarHighest;
    float hp = 1;
    glm::vec4 color{1, 1, 1, 1};
    bool faceCamera = true;  // turned to the main camera every frame
    // Nearer to the camera than this the bar shrinks with the distance, so it keeps the size it shows
    // at this distance: a soldier close by is not hidden behind his own bar. 0 keeps the authored size.
    float fullSizeDistance = 10;

    void OnHealthChange(int health, int maxHealth);
    // Full opacity on `sprite`, keeping its colour.
    void SetAlpha(SpriteRenderer* sprite);
    // The bar's object goes 2 s later.
    void DestroyHealthBar();

    // Width of a bar as a share of its authored width.
    float Fill(const SpriteRenderer* sprite) const;

    static void Describe(TypeBuilder<AnimatedHealthBar>& t);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Bar {
        Ref<SpriteRenderer> sprite;
        float width = 1;  // authored local scale x
        float left = 0;   // authored local x of the left edge
        bool known = false;
    };
    Bar* BarOf(SpriteRenderer* sprite);
    void Remember(Bar& bar, SpriteRenderer* sprite);
    void SetFill(SpriteRenderer* sprite, float fill);
    TweenHandle ScaleTo(SpriteRenderer* sprite, float fill, float duration);
    void FadeOut();
    std::array<Bar, 3> bars_;
    glm::vec3 restScale_{1};
    TweenHandle top_, mid_;
    std::array<TweenHandle, 3> fades_;
};
