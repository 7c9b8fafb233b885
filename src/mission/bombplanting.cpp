/*
 * Once the tagged companion enters, a delayed call to PlantEnd raises the end event and switches
 * the objects.
 */
#include "mission/bombplanting.h"

#include "mission/TagTrigger.h"
#include "platform/physics/Collider.h"

NF_REGISTER(bombplanting)

void bombplanting::Describe(TypeBuilder<bombplanting>& t) {
    using B = bombplanting;
    t.Field("enableObjects", &B::enableObjects)
        .Field("disableObjects", &B::disableObjects)
        .Field("bumbplantingtime", &B::bumbplantingtime)
        .Field("onbumbplantend", &B::onbumbplantend)
        .Op("PlantEnd", &B::PlantEnd);
}

void bombplanting::OnTriggerEnter(Collider& other) {
    // Colliders with other tags, the player's included, do not start the countdown.
    if (other.gameObject().tag == "kiesha") Invoke("PlantEnd", bumbplantingtime);
}

void bombplanting::PlantEnd() {
    // Listeners run before the switch and still find the objects in their old state.
    onbumbplantend.Invoke();
    SwitchObjects(enableObjects, disableObjects);
}
