#pragma once
// What the enemy jeep and the player's humvee share: a route (the children of `waypoint`, in order)
// driven a point at a time, turning by at most speed x 0.7 radians a second; at its end a braking skid,
// the riders let go a second later and the driver two. Subclasses steer the animator their own way
// and may hold at a point.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class Animator;
class AudioSource;

class RouteVehicle : public Component {
public:
    NF_REGISTRY_BASE(RouteVehicle)
    enum class State { Idle = 0, Move = 1, Pause = 2 };
    static constexpr float kReach = 4;        // a route point this close is reached
    static constexpr float kSkid = 6;         // metres slid forward when braking at the end
    static constexpr float kSkidYaw = 35;     // degrees turned left while sliding
    static constexpr float kSteerDead = 5;    // degrees either side of straight ahead
    static constexpr float kDismount = 1.6f;  // metres out to the side a rider jumps down

    State state = State::Idle;
    Ref<Animator> animator;
    Ref<Transform> waypoint;
    Ref<Transform> driverPoint;
    Ref<Transform> driverModel;
    Ref<Transform> driverObj;
    std::vector<Ref<Transform>> ridersObj;
    float speed = 5;
    Ref<AudioSource> audioSource;
    AssetRef<AudioClip> driveSoundFx;
    AssetRef<AudioClip> idleSoundFx;
    AssetRef<AudioClip> brakeSoundFx;
    AssetRef<AudioClip> explodeSoundFx;

    // Run-time.
    Ref<Transform> target;
    int currentWaypointIndex = -1;
    glm::vec3 lookRotation{0, 0, 1};
    float angle = 0;

    void MoveToNextPoint();
    void ReleaseRiders();
    void DriverOut();
    // Signed angle (degrees, about up) from the horizontal direction to `point` to the vehicle's forward.
    float SteerAngle(const glm::vec3& point) const;

    static void Describe(TypeBuilder<RouteVehicle>& t);

protected:
    void Start() override;
    void Update() override;
    // Whether the vehicle may leave the point it has just reached.
    virtual bool MayLeavePoint() const { return true; }
    // Animator steering (and whatever leans) for the signed angle `a`.
    virtual void Steer(float) {}
    void SetSteer(bool left, bool right) const;
    void PlayLoop(const AssetRef<AudioClip>& clip) const;

private:
    void Drive();
    void Arrive();
    Routine Unload();
    void SeatRiders();
    RoutineSlot unload_;
};

template <>
struct EnumNames<RouteVehicle::State> {
    static constexpr std::array names{"Idle", "Move", "Pause"};
};
