/*
 * Animates three stacked sprites to show a character's health, scaling each around a left edge
 * recorded from its authored pose. Awake records those poses before anything moves them, and later
 * fills are computed from the record, so repeated changes do not drift. A health change settles
 * the running tweens, restores opacity, starts two shrinks and lets the slower one trigger the
 * fade. Separately, LateUpdate turns and scales the whole object for the camera.
 */
#include "damage/AnimatedHealthBar.h"

#include <algorithm>

#include "platform/render/Render.h"

NF_REGISTER(AnimatedHealthBar)

void AnimatedHealthBar::Describe(TypeBuilder<AnimatedHealthBar>& t) {
    using A = AnimatedHealthBar;
    t.Field("healthBarLowest", &A::healthBarLowest)
        .Field("healthBarMid", &A::healthBarMid)
        .Field("healthBarHighest", &A::healthBarHighest)
        .State("hp", &A::hp)
        .Field("color", &A::color)
        .Field("faceCamera", &A::faceCamera)
        .Field("fullSizeDistance", &A::fullSizeDistance)
        .Op("OnHealthChange", &A::OnHealthChange)
        .Op("SetAlpha", &A::SetAlpha)
        .Op("DestroyHealthBar", &A::DestroyHealthBar);
}

void AnimatedHealthBar::Awake() {
    restScale_ = transform().localScale();
    Remember(bars_[0], healthBarLowest.get());
    Remember(bars_[1], healthBarMid.get());
    Remember(bars_[2], healthBarHighest.get());
}

// The left edge is the centre minus half the width: a bar of width 2 at x 0 has its edge at -1. At
// half fill SetFill gives it width 1 and x -0.5, which leaves the edge at -1.
void AnimatedHealthBar::Remember(Bar& bar, SpriteRenderer* sprite) {
    bar.sprite = sprite;
    bar.known = sprite != nullptr;
    if (!sprite) return;
    const Transform& t = sprite->transform();
    bar.width = t.localScale().x;
    bar.left = t.localPosition().x - bar.width / 2;
}

AnimatedHealthBar::Bar* AnimatedHealthBar::BarOf(SpriteRenderer* sprite) {
    if (!sprite) return nullptr;
    for (Bar& b : bars_)
        if (b.known && b.sprite.get() == sprite) return &b;
    // Set after creation (in code): its pose now is its full width.
    for (Bar& b : bars_)
        if (!b.sprite) {
            Remember(b, sprite);
            return &b;
        }
    // All three slots belong to other sprites; callers treat null as nothing to animate.
    return nullptr;
}

float AnimatedHealthBar::Fill(const SpriteRenderer* sprite) const {
    // An unrecorded sprite or a zero width counts as full, which also avoids dividing by zero.
    for (const Bar& b : bars_)
        if (b.known && b.sprite.get() == sprite && b.width != 0) return sprite->transform().localScale().x / b.width;
    return 1;
}

// Keeps the left edge where it was authored.
void AnimatedHealthBar::SetFill(SpriteRenderer* sprite, float fill) {
    Bar* bar = BarOf(sprite);
    if (!bar) return;
    Transform& t = sprite->transform();
    glm::vec3 s = t.localScale();
    glm::vec3 p = t.localPosition();
    s.x = bar->width * fill;
    p.x = bar->left + s.x / 2;
    t.SetLocalScale(s);
    t.SetLocalPosition(p);
}

TweenHandle AnimatedHealthBar::ScaleTo(SpriteRenderer* sprite, float fill, float duration) {
    // BarOf also records a sprite it has not met yet, so it has to run before Fill reads the
    // width.
    if (!sprite || !BarOf(sprite)) return {};
    Ref<AnimatedHealthBar> self(this);
    return Tween::Float(sprite, Fill(sprite), fill, duration, [self, sprite](float v) {
        if (AnimatedHealthBar* bar = self.get()) bar->SetFill(sprite, v);
    });
}

void AnimatedHealthBar::OnHealthChange(int health, int maxHealth) {
    // Finishing the old shrink may start its fade; that fade is dropped with the others.
    top_.Complete();
    mid_.Complete();
    // Has to come after the Complete calls, since finishing `mid_` can run FadeOut and fill these
    // handles anew.
    for (TweenHandle& f : fades_) f.Kill();
    SetAlpha(healthBarLowest.get());
    SetAlpha(healthBarMid.get());
    SetAlpha(healthBarHighest.get());
    hp = maxHealth > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.f, 1.f) : 0.f;
    // Below a tenth the top bar empties completely: 5 of 100 sends it to 0 while the middle bar
    // still goes to 0.05.
    top_ = ScaleTo(healthBarHighest.get(), hp < 0.1f ? 0.f : hp, 0.2f);
    mid_ = ScaleTo(healthBarMid.get(), hp, 0.5f);
    Ref<AnimatedHealthBar> self(this);
    // Hung on the middle bar because its shrink is the longer one.
    mid_.OnComplete([self] {
        if (AnimatedHealthBar* bar = self.get()) bar->FadeOut();
    });
}

void AnimatedHealthBar::FadeOut() {
    SpriteRenderer* sprites[3] = {healthBarLowest.get(), healthBarMid.get(), healthBarHighest.get()};
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer* s = sprites[i];
        if (!s) continue;
        fades_[static_cast<std::size_t>(i)] = Tween::Float(s, s->color.a, 0.f, 1.f, [s](float a) { s->color.a = a; });
    }
}

void AnimatedHealthBar::SetAlpha(SpriteRenderer* sprite) {
    if (!sprite) return;
    color = sprite->color;
    color.a = 1;
    sprite->color = color;
}

// Two seconds leave room for a shrink of 0.5 s and the fade of 1 s after it.
void AnimatedHealthBar::DestroyHealthBar() { Destroy(&gameObject(), 2); }

void AnimatedHealthBar::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (faceCamera) transform().SetRotation(cam->transform().rotation());
    if (fullSizeDistance > 0) {
        const float d = glm::length(transform().position() - cam->transform().position());
        // Scaled from the rest scale, not the current one, or the factor would compound every
        // frame. With 10 as the full-size distance, a camera 5 away gives half size; the floor of
        // 0.05 keeps the scale above zero.
        transform().SetLocalScale(restScale_ * std::clamp(d / fullSizeDistance, 0.05f, 1.f));
    }
}
