#pragma once
// The rocket sitting in the launcher: gone when it is fired or the launcher is empty, back on reload.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class RPGBehavior : public Component {
public:
    Ref<SceneObject> missile;

    void OnFire() { Show(false); }
    void OnReload() { Show(true); }
    void Empty() { Show(false); }

    static void Describe(TypeBuilder<RPGBehavior>& t);

private:
    void Show(bool shown) {
        if (SceneObject* m = missile.get()) m->SetActive(shown);
    }
};
