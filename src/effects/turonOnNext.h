#pragma once
// Shows `NextGO` `Delay` seconds after its own object first becomes active.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class turonOnNext : public Component {
public:
    Ref<SceneObject> NextGO;
    float Delay = 1;
    void TurnOn() {
        if (NextGO) NextGO->SetActive(true);
    }
    static void Describe(TypeBuilder<turonOnNext>& t);

protected:
    void Start() override { Invoke("TurnOn", Delay); }
};
