#pragma once
#include <glm/glm.hpp>

// Orders for an ally: 0 follow, 1 defend at hitPoint, 2 attack; route legs for a controlled ally.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void OnCommandAlly(int commandIndex, glm::vec3 hitPoint) = 0;
    virtual void OnCommandWaypointAlly() = 0;
};
