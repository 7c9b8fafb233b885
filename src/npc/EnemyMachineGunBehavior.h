#pragma once
// An enemy gun post: once it sees the player (or an ally, or Keisha) within 100 it turns its pivot
// after them and fires in 3 s bursts with 1 s pauses, for as long as its gunner lives. The gunner is
// the authored `machineGunController`, or else the soldier a wave put at the gun (spawned under it).
// With the gunner gone the gun falls silent for good and raises its completion event.
#include <array>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class Animator;
class WeaponBehavior;

class EnemyMachineGunBehavior : public Component {
public:
    enum class State { Idle = 0, Pause = 1, Attack = 2 };
    static constexpr float kSearchRadius = 100;
    static constexpr float kPause = 1, kBurst = 3;

    State state = State::Idle;
    Ref<Animator> gunAnimator;
    Ref<SceneObject> machineGunController;
    Ref<Transform> machineGunPivot;
    Ref<WeaponBehavior> turretWeaponBehavior;
    EventList<> onCompleteEvent;
    std::vector<Ref<SceneObject>> onCompleteEnableObjects;
    std::vector<Ref<SceneObject>> onCompleteDisableObjects;

    // Run-time.
    Ref<Transform> target;
    float findNext = 1;

    bool dead() const { return dead_; }
    bool attackRunning() const { return attack_.running(); }

    static void Describe(TypeBuilder<EnemyMachineGunBehavior>& t);

protected:
    void Start() override;
    void Update() override;

private:
    bool GunnerAlive() const;
    void TakeGunner();
    void Search();
    void Aim();
    void Die();
    void PlayGun(const char* stateName) const;
    Routine AttackRoutine();

    RoutineSlot attack_;
    bool dead_ = false;
};

template <>
struct EnumNames<EnemyMachineGunBehavior::State> {
    static constexpr std::array names{"Idle", "Pause", "Attack"};
};
