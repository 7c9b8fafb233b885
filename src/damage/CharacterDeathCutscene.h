#pragma once
// A scripted fall for a character that dies in a cutscene: a moment after it is switched on it plays
// "Dead" on its animator and shows its blood.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CharacterDeathCutscene : public Component {
public:
    float delay = 1;
    Ref<SceneObject> bloodParticle;

    void OnDead();

    static void Describe(TypeBuilder<CharacterDeathCutscene>& t);

protected:
    void OnEnable() override;
};
