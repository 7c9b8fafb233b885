#pragma once
// A burst a while after a corpse appears, at the corpse.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class DeathParticle : public Component {
public:
    TemplateRef deadParticle;
    float delay = 2;

    void Launch();

    static void Describe(TypeBuilder<DeathParticle>& t);

protected:
    void Start() override;
};
