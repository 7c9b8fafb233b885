#pragma once
// The splash: a progress bar while the main menu loads, and the first interstitial asked for.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Slider;

class SplashScene : public Component {
public:
    Ref<Slider> slider;
    Ref<SceneObject> loadingBar;

    static void Describe(TypeBuilder<SplashScene>& t);

protected:
    void Start() override;

private:
    Routine LoadMenu();
    Routine AskForInterstitial();
};
