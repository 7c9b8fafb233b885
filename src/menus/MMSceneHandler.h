#pragma once
// Quick ways out of the main menu that need no loading screen.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MMSceneHandler : public Component {
public:
    void WeaponShop();
    void quit();
    void Share() {}
    static void Describe(TypeBuilder<MMSceneHandler>& t);
};
