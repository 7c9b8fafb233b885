/*
 * Turns the shown model and lets the player spin it. The drag events only set or clear isDrag and
 * fade the overlay, and Update does the turning each frame from that flag and rotatingSpeed.
 * ChangePosition stops the slow turn, and either BackToPosition or the next drag starts it again.
 */
#include "menus/MouseOrbitScript.h"

#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

NF_REGISTER(MouseOrbitScript)

void MouseOrbitScript::Describe(TypeBuilder<MouseOrbitScript>& t) {
    using M = MouseOrbitScript;
    t.Field("canvas", &M::canvas)
        .Field("target", &M::target)
        .Field("rotatingSpeed", &M::rotatingSpeed)
        .Field("xSpeed", &M::xSpeed)
        .Field("ySpeed", &M::ySpeed)
        .State("isDrag", &M::isDrag)
        .Field("eventTrigger", &M::eventTrigger)
        .Field("_camera", &M::_camera)
        .Field("backPosition", &M::backPosition)
        .State("isClose", &M::isClose)
        .State("aaa", &M::aaa)
        .Op("ChangePosition", &M::ChangePosition)
        .Op("BackToPosition", &M::BackToPosition)
        .Op("SetTarget", &M::SetTarget)
        .Op("DragStart", &M::DragStart)
        .Op("DragEnd", &M::DragEnd);
}

void MouseOrbitScript::OnEnable() {
    instance = this;
    glm::vec3 e = transform().eulerAngles();
    x = e.y;
    y = e.x;
    // The component can be enabled many times, and subscribed_ keeps the handlers from being added
    // again. Without it one drag event would call DragStart several times.
    if (DragSurface* surface = eventTrigger.get(); surface && !subscribed_) {
        surface->onBeginDrag.Subscribe(this, [this](const PointerEventData&) { DragStart(); });
        // Drag events go to DragStart too, so it runs repeatedly during one drag and has to
        // tolerate that.
        surface->onDrag.Subscribe(this, [this](const PointerEventData&) { DragStart(); });
        surface->onEndDrag.Subscribe(this, [this](const PointerEventData&) { DragEnd(); });
        subscribed_ = true;
    }
    Time::SetTimeScale(1);
}

void MouseOrbitScript::OnDisable() {
    if (instance == this) instance = nullptr;
}

void MouseOrbitScript::Start() {
    Camera* cam = Camera::main();
    const float size = cam ? cam->orthographicSize : 5;
    // Half the width of the camera's view in world units: size 5 on a 1920 by 1080 screen gives
    // about 8.89. The height is held to at least 1 to avoid dividing by zero.
    aaa = size * static_cast<float>(Device::screenWidth()) / static_cast<float>(std::max(Device::screenHeight(), 1));
}

void MouseOrbitScript::FadeCanvas(float alpha, float seconds) {
    CanvasGroup* group = canvas ? canvas->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    Tween::Float(group, group->alpha, alpha, seconds, [group](float a) { group->alpha = a; }).SetUpdate(true);
}

void MouseOrbitScript::DragStart() {
    // Only the first call of a drag starts the fade, otherwise each drag event would restart it.
    if (!isDrag) FadeCanvas(0, 0.75f);
    isDrag = true;
    // A drag also ends the stopped state left by ChangePosition.
    if (isClose) {
        isClose = false;
        rotatingSpeed = kTurnSpeed;
    }
}

void MouseOrbitScript::DragEnd() {
    isDrag = false;
    FadeCanvas(1, 1);
}

void MouseOrbitScript::Update() {
    Transform* t = target.get();
    if (!t) return;
    if (isDrag) {
        // Here x and y are this frame's push, not angles: with the default speeds one unit of
        // mouse movement gives 5 sideways and 2.4 up or down.
        x = Input::GetAxis("Mouse X") * xSpeed * 0.02f;
        y = Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
        if (auto* body = t->gameObject().GetComponent<Rigidbody>()) {
            body->AddTorque(transform().up() * -x, ForceMode::VelocityChange);
            body->AddTorque(transform().right() * y, ForceMode::VelocityChange);
        }
    }
    // The slow turn goes on during a drag as well, and is scaled by the frame time so its speed
    // does not depend on the frame rate.
    t->Rotate({0, rotatingSpeed * Time::deltaTime(), 0});
    // Fits the model to the screen width: 8.89 / 7 gives a scale of about 1.27. Until Start has
    // set aaa the model keeps its own scale.
    if (aaa > 0) t->SetLocalScale(glm::vec3(aaa / 7));
}

void MouseOrbitScript::ChangePosition(SceneObject*) {
    rotatingSpeed = 0;
    isClose = true;
}

void MouseOrbitScript::SetTarget(bool, Transform* t, float yOffset) {
    target = t;
    backPosition = {0, yOffset, 0};
    transform().SetPosition({0, 0, 0});
}
