/*
 * Attaches the player and the listed transforms to parentObject on the player's first entry, then
 * destroys its own object. Without a parentObject, entries are ignored and the trigger stays.
 */
#include "mission/MakeChildObject.h"

#include "platform/physics/Collider.h"

NF_REGISTER(MakeChildObject)

void MakeChildObject::Describe(TypeBuilder<MakeChildObject>& t) {
    t.Field("parentObject", &MakeChildObject::parentObject).Field("toChildObjects", &MakeChildObject::toChildObjects);
}

void MakeChildObject::OnTriggerEnter(Collider& other) {
    if (done_ || other.gameObject().tag != "Player" || !parentObject) return;
    // Set before the work so that a further entry cannot repeat it.
    done_ = true;
    other.gameObject().transform().SetParent(parentObject.get());
    for (auto& t : toChildObjects)
        if (t) t->SetParent(parentObject.get());
    Destroy(&gameObject());
}
