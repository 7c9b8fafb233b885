#include "effects/OpenDoor.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"

NF_REGISTER(OpenDoor)

void OpenDoor::Describe(TypeBuilder<OpenDoor>& t) {
    t.Field("degrees", &OpenDoor::degrees)
        .Field("pivot", &OpenDoor::pivot)
        .Field("runOnStart", &OpenDoor::runOnStart)
        .Field("animator", &OpenDoor::animator)
        .Op("Open", &OpenDoor::Open)
        .Op("Close", &OpenDoor::Close)
        .Op("OpenAnimation", &OpenDoor::OpenAnimation);
}

void OpenDoor::Start() {
    if (runOnStart) Open();
}

void OpenDoor::SwingTo(float yaw) {
    Transform& h = Hinge();
    Tween::Kill(&h);
    Tween::LocalRotate(h, glm::vec3(closed_.x, yaw, closed_.z), 1);
}

void OpenDoor::Open() {
    if (!remembered_) {
        closed_ = Hinge().localEulerAngles();
        remembered_ = true;
    }
    SwingTo(closed_.y + degrees);
}

// Back by the same swing to the remembered angle; `degrees` keeps its sign, so the next Open
// swings the same way again.
void OpenDoor::Close() {
    if (!remembered_) return;
    SwingTo(closed_.y);
}

void OpenDoor::OpenAnimation(const std::string& state) {
    Animator* a = animator ? animator.get() : GetComponent<Animator>();
    if (a) a->Play(state);
}
