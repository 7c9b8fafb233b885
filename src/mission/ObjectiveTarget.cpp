/*
 * Reports its objectiveName to the hub once. The flag is set before the event goes out, so a
 * listener that calls Report again gets no second count.
 */
#include "mission/ObjectiveTarget.h"

#include "mission/SharedEventManager.h"

NF_REGISTER(ObjectiveTarget)

void ObjectiveTarget::Describe(TypeBuilder<ObjectiveTarget>& t) {
    t.Field("objectiveName", &ObjectiveTarget::objectiveName).Op("Report", &ObjectiveTarget::Report);
}

void ObjectiveTarget::Report() {
    if (reported_) return;
    reported_ = true;
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnTargetDestroyed.Invoke(objectiveName);
}
