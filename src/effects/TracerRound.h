#pragma once
// The glowing streak of a tracer round: when its object is shown (at the muzzle, facing the shot) it
// finds what the shot meets ahead, within `maxDistance`, then flies there at `speed` and hides its
// `streak` on arrival. The streak is a child drawn behind the round's head, so it never pokes
// through the wall it stops at.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class TracerRound : public Component {
public:
    float speed = 220;
    float maxDistance = 150;
    Ref<SceneObject> streak;

    float travelled() const { return travelled_; }
    float stopAt() const { return stopAt_; }

    static void Describe(TypeBuilder<TracerRound>& t);

protected:
    void OnEnable() override;
    void Update() override;

private:
    glm::vec3 start_{0};
    float travelled_ = 0;
    float stopAt_ = 0;
};
