/*
 * Switches a mesh renderer on and off, with a timed show that uses a delayed DisableMesh call;
 * without a renderer the switches have no effect.
 */
#include "player/CharacterMesh.h"

#include "platform/render/Render.h"

NF_REGISTER(CharacterMesh)

void CharacterMesh::Describe(TypeBuilder<CharacterMesh>& t) {
    t.Field("characterMeshRenderer", &CharacterMesh::characterMeshRenderer)
        .Op("EnableMesh", &CharacterMesh::EnableMesh)
        .Op("DisableMesh", &CharacterMesh::DisableMesh)
        .Op("EnableMeshForTime", &CharacterMesh::EnableMeshForTime);
}

void CharacterMesh::EnableMesh() {
    CancelInvoke("DisableMesh");
    if (auto* r = characterMeshRenderer.get()) r->SetEnabled(true);
}

void CharacterMesh::DisableMesh() {
    if (auto* r = characterMeshRenderer.get()) r->SetEnabled(false);
}

void CharacterMesh::EnableMeshForTime(float time) {
    // Cancels any earlier hide, so the time restarts: two 2-second calls one second apart hide the
    // body at second 3.
    EnableMesh();
    Invoke("DisableMesh", time);
}
