#pragma once
// A corpse's fall: plays one of its death states on its animator when it appears.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class DeathAnim : public Component {
public:
    Ref<Animator> animator;
    std::vector<std::string> animationClips;  // names of the animator's death states

    static void Describe(TypeBuilder<DeathAnim>& t);

protected:
    void OnEnable() override;
};
