#include "mission/TimelineBindObject.h"

#include "platform/cutscene/Cutscene.h"

NF_REGISTER(TimelineBindObject)

void TimelineBindObject::Describe(TypeBuilder<TimelineBindObject>& t) {
    using B = TimelineBindObject;
    t.Field("cutscenePlayer", &B::cutscenePlayer).Field("objectToBind", &B::objectToBind).Field("trackName", &B::trackName);
}

void TimelineBindObject::Start() {
    CutscenePlayer* player = cutscenePlayer.get();
    if (!player || !player->asset) return;
    // The first track of that name; a name the cutscene lacks is logged by the player.
    player->SetBinding(trackName, objectToBind.get());
}
