#pragma once
// Plays one authored state on its animator each time it is shown (menu and background figures).
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class RandomAnimation : public Component {
public:
    Ref<Animator> animator;  // none: the object's own
    std::string clip;        // the state to play
    bool isRootMotion = false;
    static void Describe(TypeBuilder<RandomAnimation>& t);

protected:
    void OnEnable() override;
};
