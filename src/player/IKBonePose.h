#pragma once
// The pose an IK correction starts from. No clip poses bones here, so what the IK wrote last frame
// would still be there: the IK remembers the pose it found, goes back to it before each correction
// and when it lets go. A bone that something else turned since the IK's last write is taken as the
// new base, so authored or scripted poses keep working under the IK.
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/core/Scene.h"

class IKBonePose {
public:
    void Bind(Transform* bone);
    Transform* bone() const { return bone_.get(); }
    // Puts the bone back on its base pose and returns it (null when the bone is gone).
    Transform* Reset();
    // Remembers what the IK left on the bone.
    void Wrote();
    // Back to the base pose if the IK had changed it.
    void Release();
    glm::quat base() const { return base_; }

private:
    Ref<Transform> bone_;
    glm::quat base_{1, 0, 0, 0};
    std::optional<glm::quat> written_;
};
