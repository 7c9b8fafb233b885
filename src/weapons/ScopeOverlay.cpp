/*
 * Keeps a shared reference to the overlay that woke last and hides it until a scope shows it.
 */
#include "weapons/ScopeOverlay.h"

NF_REGISTER(ScopeOverlay)

SceneObject* ScopeOverlay::Current() {
    ScopeOverlay* o = current_.get();
    return o ? &o->gameObject() : nullptr;
}

void ScopeOverlay::Awake() {
    current_ = this;
    gameObject().SetActive(false);
}

void ScopeOverlay::OnDestroy() {
    // A newer overlay may already have taken the place, and its reference must survive this one's
    // end.
    if (current_.get() == this) current_ = nullptr;
}
