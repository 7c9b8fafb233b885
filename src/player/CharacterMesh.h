#pragma once
// Shows or hides a character's full body (the first-person player hides it while alive and shows it
// at death or for the length of a kick).
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MeshRenderer;

class CharacterMesh : public Component {
public:
    Ref<MeshRenderer> characterMeshRenderer;

    // Also drops a pending timed hide, so a body shown for good is not hidden by an earlier kick.
    void EnableMesh();
    void DisableMesh();
    // Shows the body now and hides it after `time` seconds of game time.
    void EnableMeshForTime(float time);

    static void Describe(TypeBuilder<CharacterMesh>& t);
};
