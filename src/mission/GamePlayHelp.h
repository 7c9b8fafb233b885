#pragma once
// Prompts that point a new player at the grenade, fire bottle, boost and barrels; each goes away once
// the player has done what it asks. Players past the second level never see them.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class GamePlayHelp : public Component {
public:
    static constexpr int kLastHelpedLevel = 2;

    Ref<SceneObject> grenadeHelp;
    Ref<SceneObject> molotovHelp;
    Ref<SceneObject> adrenalineHelp;
    Ref<SceneObject> barrelHelp;

    void GrenadeHelp();
    void MolotovHelp();
    void AdrenalineHelp();
    void BarrelHelp();

    static void Describe(TypeBuilder<GamePlayHelp>& t);

protected:
    void Start() override;
};
