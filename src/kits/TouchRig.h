#pragma once
// A named set of on-screen controls ("Mission", "Vehicle", "MountedGun"): the controls below this
// object. Switching the rig off (TouchControls::SetRigActive, or deactivating its object) releases
// everything its controls hold: their buttons read up on the next frame and their axes 0.
#include <string>

#include "platform/core/Scene.h"

template <class T>
class TypeBuilder;

class TouchRig final : public Component {
public:
    std::string rigName;  // empty: the object's name

    std::string name() const { return rigName.empty() ? gameObject().name : rigName; }
    // Lets go of every finger on the controls below.
    void ReleaseAll();

    static void Describe(TypeBuilder<TouchRig>& t);

protected:
    void OnDisable() override { ReleaseAll(); }
};
