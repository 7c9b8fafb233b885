/*
 * On touching an object tagged "Terrain", moves its parent, not itself, to the scene root, then
 * removes just this component so it happens once.
 */
#include "mission/MakeChildFree.h"

#include "platform/physics/Physics.h"

NF_REGISTER(MakeChildFree)

void MakeChildFree::OnCollisionEnter(const Collision& collision) {
    SceneObject* other = collision.gameObject;
    if (!other || other->tag != "Terrain") return;
    if (Transform* parent = transform().parent()) parent->SetParent(nullptr);
    Destroy(this);
}
