#include "player/CharacterMesh.h"

#include "platform/Render.h"

NF_REGISTER(CharacterMesh)

void CharacterMesh::Describe(TypeBuilder<CharacterMesh>& t) {
    t.Field("characterMeshRenderer", &CharacterMesh::characterMeshRenderer)
        .Op("EnableMesh", &CharacterMesh::EnableMesh)
        .Op("DisableMesh", &CharacterMesh::DisableMesh);
}

void CharacterMesh::EnableMesh() {
    if (auto* r = characterMeshRenderer.get()) r->SetEnabled(true);
}

void CharacterMesh::DisableMesh() {
    if (auto* r = characterMeshRenderer.get()) r->SetEnabled(false);
}
