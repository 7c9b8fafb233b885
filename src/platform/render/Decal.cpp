/*
 * Marks join a shared list when enabled, numbered by birth so that the cap can drop the oldest,
 * then age every update; cap, expiry and a lost surface all end in Retire.
 */
#include "platform/render/Decal.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

NF_REGISTER(Decal)

namespace {
void ResetLimit() { Decal::SetLimit(Decal::kDefaultLimit); }
}  // namespace
NF_ON_ENGINE_RESET(ResetLimit)

void Decal::Describe(TypeBuilder<Decal>& t) {
    t.Field("texture", &Decal::texture)
        .Field("size", &Decal::size)
        .Field("color", &Decal::color)
        .Field("lifetime", &Decal::lifetime)
        .Within(0, 100000)
        .Field("fadeTime", &Decal::fadeTime)
        .Within(0, 100000);
}

void Decal::OnEnable() {
    born_ = ++births_;
    Join(this);
    // Over the cap: the oldest other mark goes (this one is the newest).
    while (static_cast<int>(all().size()) > limit_) {
        auto oldest = std::min_element(all().begin(), all().end(),
                                       [](const Decal* a, const Decal* b) { return a->born_ < b->born_; });
        (*oldest)->Retire();
    }
}

void Decal::Retire() {
    // Leaving the list before destroying makes the count in OnEnable fall at once, so its loop
    // ends whenever the object itself goes.
    Leave();
    ::Destroy(&gameObject());
}

void Decal::Update() {
    age_ += Time::deltaTime();
    SceneObject* surface = surface_.get();
    bool surfaceGone = onSurface_ && (!surface || surface->destroyPending() || !surface->activeInHierarchy());
    if (surfaceGone || (lifetime > 0 && age_ >= lifetime)) Retire();
}

glm::vec4 Decal::currentColor() const {
    glm::vec4 c = color;
    // With lifetime 30 and fadeTime 2, age 29 gives (30 - 29) / 2 = 0.5 of the alpha.
    if (lifetime > 0 && fadeTime > 0) c.a *= std::clamp((lifetime - age_) / fadeTime, 0.f, 1.f);
    return c;
}
