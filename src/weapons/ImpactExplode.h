#pragma once
// A thing that blows up on its first knock: leaves its explosion effect where it hit and goes.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class ImpactExplode : public Component {
public:
    TemplateRef explosionTemplate;

    static void Describe(TypeBuilder<ImpactExplode>& t);

protected:
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool done_ = false;
};
