#pragma once
// Cross-fades pictures on the loading screen: two stacked images take turns, the hidden one taking
// the next picture after each fade.
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSprite.h"

class Image;

class LoadingTransitions : public Component {
public:
    std::vector<AssetRef<Sprite>> levelSprites;
    std::vector<Ref<Image>> levelImage;  // two, stacked
    float fadeSeconds = 1.5f;
    float holdSeconds = 4;

    void OnEnable() override;
    static void Describe(TypeBuilder<LoadingTransitions>& t);

private:
    Routine Cycle();
    void Show(int image, int picture);
    RoutineSlot cycle_;
};
