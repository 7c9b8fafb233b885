#pragma once
// What a spawner hands a freshly made non-player character before it starts.
class Transform;

class INPCSetting {
public:
    virtual ~INPCSetting() = default;
    virtual void InitialSetting(int id, Transform* waypoint, int health, bool canSpeak) = 0;
};
