#pragma once
// Puts an object made at run time (the spawned player, an ally) into a cutscene's track, so cutscenes
// authored before the object existed still move it.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CutscenePlayer;

class TimelineBindObject : public Component {
public:
    Ref<CutscenePlayer> cutscenePlayer;
    Ref<SceneObject> objectToBind;
    std::string trackName;

    static void Describe(TypeBuilder<TimelineBindObject>& t);

protected:
    void Start() override;
};
