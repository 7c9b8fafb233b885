#pragma once
// The weapon shop's model view: the model turns slowly by itself, a drag on the surface spins it
// (its rigid body takes the push) and fades the shop's overlay out of the way until the drag ends.
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Camera;
class DragSurface;
struct PointerEventData;

class MouseOrbitScript : public Component {
public:
    static inline MouseOrbitScript* instance = nullptr;
    static constexpr float kTurnSpeed = 15;
    Ref<SceneObject> canvas;
    Ref<Transform> target;
    float rotatingSpeed = kTurnSpeed;
    float xSpeed = 250;
    float ySpeed = 120;
    bool isDrag = false;
    Ref<DragSurface> eventTrigger;
    float x = 0, y = 0;
    Ref<Camera> _camera;
    glm::vec3 backPosition{0};
    bool isClose = false;
    float aaa = 0;

    void ChangePosition(SceneObject* anchor);
    void BackToPosition() { rotatingSpeed = kTurnSpeed; }
    void SetTarget(bool canDrag, Transform* t, float yOffset);
    void DragStart();
    void DragEnd();

    static void Describe(TypeBuilder<MouseOrbitScript>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void FadeCanvas(float alpha, float seconds);
    bool subscribed_ = false;
};
