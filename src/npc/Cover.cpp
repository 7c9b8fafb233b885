#include "npc/Cover.h"

#include "npc/IStateChange.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

NF_REGISTER(Cover)

void Cover::Describe(TypeBuilder<Cover>& t) {
    t.Field("rightCover", &Cover::rightCover)
        .Field("parent", &Cover::parent)
        .Field("angle", &Cover::angle)
        .Field("aimAngle", &Cover::aimAngle)
        .Field("animationName", &Cover::animationName)
        .State("coverInUse", &Cover::coverInUse)
        .State("coverCollider", &Cover::coverCollider)
        .Op("Release", &Cover::Release);
}

// Layer pairs that never collide in a level with covers (the same for every cover, so repeating is
// harmless): Default and Invisible, Cover and Weapon.
void Cover::Awake() {
    Physics::IgnoreLayerCollision(0, 9);
    Physics::IgnoreLayerCollision(11, 12);
    coverCollider = GetComponent<BoxCollider>();
    SetBoxSize(1);
}

// Authors see the box in the scene; players do not.
void Cover::Start() {
    if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void Cover::SetBoxSize(float edge) {
    if (BoxCollider* box = coverCollider.get()) box->size = glm::vec3(edge);
}

void Cover::OnTriggerEnter(Collider& other) {
    if (!IsFree()) return;
    IStateChange* user = other.gameObject().GetComponent<IStateChange>();
    if (!user) return;
    gameObject().tag = kTakenTag;
    coverInUse = true;
    user->SetCoverState(angle, animationName, aimAngle);
    SetBoxSize(2);
}

void Cover::OnTriggerExit(Collider& other) {
    IStateChange* user = other.gameObject().GetComponent<IStateChange>();
    if (!user) return;
    user->ExitCoverState();
    Release();
    SetBoxSize(1);
}

void Cover::Release() {
    coverInUse = false;
    gameObject().tag = kFreeTag;
}
