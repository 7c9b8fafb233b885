#pragma once
class Transform;

// Set-up of a freshly spawned ally.
class IAllySetting {
public:
    virtual ~IAllySetting() = default;
    virtual void AssignWaypoint(Transform* waypoint) = 0;
};
