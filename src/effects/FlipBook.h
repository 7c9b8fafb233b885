#pragma once
// A flip-book of images, one shown at a time for `t` seconds each: SmokeImages wraps round to the
// first, FreeGiftCoins runs forward to the last and back again.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class FlipBook : public Component {
public:
    std::vector<Ref<SceneObject>> images;
    float t = 0.1f;
    static void Describe(TypeBuilder<FlipBook>& t);
    NF_REGISTRY_BASE(FlipBook)

protected:
    explicit FlipBook(bool pingPong) : pingPong_(pingPong) {}
    void OnEnable() override { StartRoutine(Flip()); }

private:
    Routine Flip();
    void Show(int index);
    bool pingPong_;
};

class SmokeImages final : public FlipBook {
public:
    SmokeImages() : FlipBook(false) {}
};

class FreeGiftCoins final : public FlipBook {
public:
    FreeGiftCoins() : FlipBook(true) {}
};
