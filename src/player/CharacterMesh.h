#pragma once
// Shows or hides a character's full body (the first-person player hides it while alive).
#include "platform/Reflect.h"
#include "platform/Scene.h"

class MeshRenderer;

class CharacterMesh : public Component {
public:
    Ref<MeshRenderer> characterMeshRenderer;

    void EnableMesh();
    void DisableMesh();
    // TODO: EnableMeshForTime (show for a while during a kick).

    static void Describe(TypeBuilder<CharacterMesh>& t);
};
