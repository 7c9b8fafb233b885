/*
 * Turns reported hits into fading arrows placed around a centre point. Hit stores a world position
 * in an Arrow record, and Place derives the angle from it afresh, so arrows shift as the player
 * turns. Update ages the live records and retires them, but their UI objects stay in arrows_ for
 * later hits to reuse. The UI is built on first need: root_ parents the arrows, while made_ is
 * what gets switched and destroyed.
 */
#include "kits/KitDamageDirectionIndicator.h"

#include <algorithm>
#include <cmath>

#include "kits/Kits.h"
#include "platform/core/Time.h"

NF_REGISTER(DamageDirectionIndicator)

namespace {
float AngleBetween(float a, float b) {
    // Folds the difference so the wrap at 180 does not count: 170 and -170 differ by 340, which
    // becomes 20 and still merges at the default mergeAngle.
    float d = std::fmod(std::abs(a - b), 360.f);
    return d > 180 ? 360 - d : d;
}
}  // namespace

void DamageDirectionIndicator::Describe(TypeBuilder<DamageDirectionIndicator>& t) {
    t.Field("player", &DamageDirectionIndicator::player)
        .Field("canvas", &DamageDirectionIndicator::canvas)
        .Field("radius", &DamageDirectionIndicator::radius)
        .Field("arrowSize", &DamageDirectionIndicator::arrowSize)
        .Field("color", &DamageDirectionIndicator::color)
        .Field("fadeTime", &DamageDirectionIndicator::fadeTime)
        .Field("mergeAngle", &DamageDirectionIndicator::mergeAngle)
        .Field("maxArrows", &DamageDirectionIndicator::maxArrows)
        .Within(0, 256)
        .Field("sortingOrder", &DamageDirectionIndicator::sortingOrder)
        .Field("updateRealTime", &DamageDirectionIndicator::updateRealTime)
        .Op("Register", &DamageDirectionIndicator::Register)
        .Op("OnHit", &DamageDirectionIndicator::OnHit)
        .Op("OnHitBy", &DamageDirectionIndicator::OnHitBy);
}

float DamageDirectionIndicator::AngleTo(const Transform& p, const glm::vec3& point) {
    // The inverse rotation brings the offset into the player's own axes, with x to the right and z
    // ahead.
    glm::vec3 local = glm::inverse(p.rotation()) * (point - p.position());
    if (std::abs(local.x) < 1e-6f && std::abs(local.z) < 1e-6f) return 0;
    // Passing x first measures clockwise from ahead: local (1, 0, 0) gives 90, (-1, 0, 0) gives
    // -90.
    float a = glm::degrees(std::atan2(local.x, local.z));
    // atan2 can yield exactly -180 for a negative zero x; moving it to 180 keeps the range half
    // open.
    return a <= -180 ? a + 360 : a;
}

void DamageDirectionIndicator::Register(Transform* playerTransform) {
    player = playerTransform;
    if (!playerTransform) HideAll();
}

void DamageDirectionIndicator::OnHit(const glm::vec3& fromWorldPosition) {
    Hit(fromWorldPosition, nullptr);
}

void DamageDirectionIndicator::OnHitBy(Transform* attacker) {
    if (attacker) Hit(attacker->position(), attacker);
}

void DamageDirectionIndicator::Hit(const glm::vec3& point, Transform* source) {
    Transform* p = player.get();
    // A hit without a player, or while disabled, is dropped and not queued.
    if (!p || !isActiveAndEnabled()) return;
    // A hit may arrive before Start has run, so the UI has to be ensured here too.
    EnsureBuilt();
    float angle = AngleTo(*p, point);
    Arrow* a = FindArrowFor(angle, source);
    if (!a) a = &FreeArrow();
    a->point = point;
    a->source = source;
    a->elapsed = 0;
    a->live = true;
    if (SceneObject* o = a->object.get()) o->SetActive(true);
    Place(*a);
}

// Expects a player, which Hit has already checked. A hit with a source matches only that source's
// arrow, however close others are in angle; a hit without one merges only with arrows that have no
// source. Stored points are measured against the current facing, so both angles share one
// reference.
DamageDirectionIndicator::Arrow* DamageDirectionIndicator::FindArrowFor(float angle, Transform* source) {
    Transform* p = player.get();
    for (Arrow& a : arrows_) {
        if (!a.live) continue;
        if (source && a.source.get() == source) return &a;
        if (!source && !a.source && AngleBetween(AngleTo(*p, a.point), angle) <= mergeAngle) return &a;
    }
    return nullptr;
}

// Prefers a retired arrow, then grows the pool up to maxArrows, then takes over the arrow with the
// largest elapsed time. The reference points into arrows_, so a later push_back may invalidate it.
DamageDirectionIndicator::Arrow& DamageDirectionIndicator::FreeArrow() {
    for (Arrow& a : arrows_)
        if (!a.live && a.object) return a;
    // The floor of 1 means a maxArrows of 0 still shows one arrow and max_element never sees an
    // empty range.
    if (static_cast<int>(arrows_.size()) >= std::max(1, maxArrows)) {
        // Full: the oldest arrow makes way.
        return *std::max_element(arrows_.begin(), arrows_.end(),
                                 [](const Arrow& x, const Arrow& y) { return x.elapsed < y.elapsed; });
    }
    Arrow a;
    SceneObject* o =
        Kits::MakeRect(root_->transform(), "Arrow" + std::to_string(arrows_.size()), {0, 0}, arrowSize);
    Image* img = o->AddComponent<Image>();
    img->raycastTarget = false;
    img->sprite.asset = Kits::ArrowSprite();
    a.object = o;
    a.image = img;
    arrows_.push_back(a);
    return arrows_.back();
}

void DamageDirectionIndicator::Place(Arrow& a) {
    Transform* p = player.get();
    SceneObject* o = a.object.get();
    Image* img = a.image.get();
    if (!p || !o || !img) return;
    // Follows the source while it exists; once the reference reads null, the last stored point
    // stays in use.
    if (Transform* s = a.source.get()) a.point = s->position();
    float angle = AngleTo(*p, a.point), rad = glm::radians(angle);
    auto* rt = o->GetComponent<RectTransform>();
    rt->sizeDelta = arrowSize;
    // Sine goes to x because the angle runs clockwise from up: 90 degrees at radius 160 gives
    // (160, 0).
    rt->anchoredPosition = radius * glm::vec2(std::sin(rad), std::cos(rad));  // canvas y is up
    // Positive rotation about z is counterclockwise, hence the minus sign.
    o->transform().SetLocalRotation(glm::angleAxis(-rad, glm::vec3(0, 0, 1)));
    // Fades linearly: 0.375 s into a 1.5 s fade leaves 0.75. A fadeTime of zero or less gives 0
    // and avoids the division.
    float alpha = fadeTime > 0 ? std::clamp(1 - a.elapsed / fadeTime, 0.f, 1.f) : 0.f;
    img->color = glm::vec4(glm::vec3(color), color.a * alpha);
}

void DamageDirectionIndicator::Update() {
    if (!player) {
        HideAll();
        return;
    }
    float dt = updateRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Arrow& a : arrows_) {
        if (!a.live) continue;
        a.elapsed += dt;
        if (a.elapsed >= fadeTime || !a.object) {
            a.live = false;
            a.source = nullptr;
            if (SceneObject* o = a.object.get()) o->SetActive(false);
            continue;
        }
        Place(a);
    }
}

// Angles are computed at the time of the call, while alpha is whatever Place last wrote.
std::vector<DamageDirectionIndicator::ArrowView> DamageDirectionIndicator::Arrows() const {
    std::vector<ArrowView> out;
    Transform* p = player.get();
    if (!p) return out;
    for (const Arrow& a : arrows_) {
        SceneObject* o = a.object.get();
        Image* img = a.image.get();
        if (a.live && o && img) out.push_back({o, AngleTo(*p, a.point), img->color.a});
    }
    return out;
}

void DamageDirectionIndicator::HideAll() {
    for (Arrow& a : arrows_) {
        a.live = false;
        a.source = nullptr;
        if (SceneObject* o = a.object.get()) o->SetActive(false);
    }
}

void DamageDirectionIndicator::EnsureBuilt() {
    if (root_) return;
    arrows_.clear();  // whatever was built before went with its canvas
    Kits::Built b = Kits::MakeRoot(*this, canvas.get(), "DamageDirection", sortingOrder);
    made_ = b.made;
    root_ = b.root;
}

void DamageDirectionIndicator::Start() {
    EnsureBuilt();
}

void DamageDirectionIndicator::OnEnable() {
    if (SceneObject* m = made_.get()) m->SetActive(true);
}

void DamageDirectionIndicator::OnDisable() {
    // Retiring the arrows first keeps old ones from reappearing when the component is enabled
    // again.
    HideAll();
    if (SceneObject* m = made_.get()) m->SetActive(false);
}

void DamageDirectionIndicator::OnDestroy() {
    // made_ may sit under a canvas belonging to another object, so it has to be destroyed
    // explicitly.
    if (SceneObject* m = made_.get()) Destroy(m);
}
