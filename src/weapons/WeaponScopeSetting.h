#pragma once
// Camera settings of one weapon per fitted scope, indexed by scope position.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

struct ScopeSetting {
    std::string scopeName;
    float fieldOfView = 30;
    glm::vec3 cameraFollowOffset{0};
    glm::vec3 cameraAimOffset{0};
    static void Describe(TypeBuilder<ScopeSetting>& t);
};

struct WeaponScopeSetting {
    int scopeID = 0;
    std::vector<ScopeSetting> scopeSetting;
    static void Describe(TypeBuilder<WeaponScopeSetting>& t);
};
