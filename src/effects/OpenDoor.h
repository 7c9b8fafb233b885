#pragma once
// A door that swings `degrees` about the vertical over 1 s and back to where it started.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class OpenDoor : public Component {
public:
    float degrees = 90;
    Ref<Transform> pivot;  // none: the door itself
    bool runOnStart = false;
    Ref<Animator> animator;
    void Open();
    void Close();
    void OpenAnimation(const std::string& state);
    static void Describe(TypeBuilder<OpenDoor>& t);

protected:
    void Start() override;

private:
    Transform& Hinge() { return pivot ? *pivot : transform(); }
    void SwingTo(float yaw);
    glm::vec3 closed_{0};
    bool remembered_ = false;
};
