/*
 * Exposes the two event lists under their field names; the raising is done by others.
 */
#include "mission/TimelineEvent.h"

NF_REGISTER(TimelineEvent)

void TimelineEvent::Describe(TypeBuilder<TimelineEvent>& t) {
    t.Field("OnCutsceneStartEvent", &TimelineEvent::OnCutsceneStartEvent)
        .Field("OnCutsceneCompleteEvent", &TimelineEvent::OnCutsceneCompleteEvent);
}
