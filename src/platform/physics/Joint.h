#pragma once
// A ball joint with limits between this object's Rigidbody and `connectedBody` (left empty: the
// nearest Rigidbody above this object), the way a ragdoll's limbs hang together.
// - `anchor` is the pivot in this object's local space; `axis` (local) is the twist axis. The cone
//   (`swingLimit`, half-angle) and the twist (`twistLimit`, half-angle) are in degrees, measured from
//   the pose the two bodies have when the joint first acts.
// - The joint acts only while at least one of its bodies is dynamic (two kinematic bodies have nothing
//   to solve), and the two joined bodies do not collide with each other while it acts.
// - It takes part in the physics world only inside each physics step. The world frees a body the
//   moment its Rigidbody is switched off, without telling anything joined to it, so a joint that stayed
//   in the world between steps could be left holding a freed body.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0};
    glm::vec3 axis{0, 1, 0};
    float swingLimit = 45;
    float twistLimit = 30;

    // The other body: `connectedBody`, else the nearest Rigidbody above this object (null: none).
    Rigidbody* ConnectedBody() const;
    // Whether the joint acted in the latest physics step.
    bool joined() const { return joined_; }

    Joint();
    ~Joint() override;
    static void Describe(TypeBuilder<Joint>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct JointSteps;
    struct State;
    std::unique_ptr<State> state_;
    bool joined_ = false;
};
