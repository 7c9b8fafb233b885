/*
 * Keeps the field's mesh hidden until the player enters, then shows it through the Flash routine.
 */
#include "mission/ForceFieldControl.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

NF_REGISTER(ForceFieldControl)

void ForceFieldControl::Describe(TypeBuilder<ForceFieldControl>& t) {
    t.Field("meshRenderer", &ForceFieldControl::meshRenderer);
}

void ForceFieldControl::Start() {
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void ForceFieldControl::OnTriggerEnter(Collider& other) {
    // Entering again during a flash neither restarts nor extends it: a touch at second 2 still
    // ends at second 3.
    if (other.gameObject().tag != "Player" || flash_.running()) return;
    flash_.Start(this, Flash());
}

Routine ForceFieldControl::Flash() {
    if (meshRenderer) meshRenderer->SetEnabled(true);
    co_await WaitForSecondsRealtime(3);
    if (meshRenderer) meshRenderer->SetEnabled(false);
}
