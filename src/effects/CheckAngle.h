#pragma once
// Debugging aid: logs where `target` lies around this object ("Forward Right", "Back Left", ...)
// whenever that changes.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CheckAngle : public Component {
public:
    Ref<Transform> target;
    static void Describe(TypeBuilder<CheckAngle>& t);
    // The word for a signed horizontal angle in degrees (negative: to the right).
    static const char* Quadrant(float angle);
    // Signed angle about the vertical from `forward` to `toTarget`, negative when the target is right.
    static float SignedAngle(glm::vec3 forward, glm::vec3 toTarget);

protected:
    void Update() override;

private:
    std::string last_;
};
