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
        .State("user", &Cover::user)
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
    IStateChange* taker = other.gameObject().GetComponent<IStateChange>();
    if (!taker) return;
    gameObject().tag = kTakenTag;
    coverInUse = true;
    user = &other.gameObject();
    taker->SetCoverState(angle, animationName, aimAngle);
    SetBoxSize(2);
}

void Cover::OnTriggerExit(Collider& other) {
    IStateChange* leaver = other.gameObject().GetComponent<IStateChange>();
    if (!leaver) return;
    // Freed first, so the character asked to leave already finds the cover free.
    Release();
    SetBoxSize(1);
    leaver->ExitCoverState();
}

void Cover::Release() {
    coverInUse = false;
    user = nullptr;
    gameObject().tag = kFreeTag;
}
