#pragma once
// A non-combatant: walks the children of its route container, in order, with a navigation agent and
// stops at the last one for good; or stands idle; or kneels as a hostage. Spawners hand it its route
// through INPCSetting. Its health and death are the damage component's; dying only ends the walk.
#include <array>

#include "npc/INPCSetting.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CharacterAnimation;
class CharacterDamage;
class CharacterSound;
class NavMeshAgent;
class Rigidbody;

class CivilianBehavior : public Component, public INPCSetting {
public:
    enum class State { Idle = 0, Move = 1, Hostage = 2 };

    // Authored.
    State state = State::Idle;
    float runSpeed = 3;
    Ref<Transform> wayPoint;
    Ref<Transform> playerBottomTransform;

    // Run-time.
    Ref<Transform> target;
    int currentPoint = 0;
    float stepNext = 1;
    Ref<NavMeshAgent> agent;

    // Only the route is taken; a civilian has no id, health share or voice of its own.
    void InitialSetting(int id, Transform* waypoint, int health, bool canSpeak) override;
    void MoveToNextPoint();

    // Horizontal distance to `p`, taken at the civilian's own height.
    float DistanceTo(const glm::vec3& p) const;

    static void Describe(TypeBuilder<CivilianBehavior>& t);

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void OnDead();
    void Tween(float to, float duration);

    Ref<CharacterAnimation> animation_;
    Ref<CharacterSound> sound_;
    Ref<CharacterDamage> damage_;
    Ref<Rigidbody> body_;
    bool subscribed_ = false;
};

template <>
struct EnumNames<CivilianBehavior::State> {
    static constexpr std::array names{"Idle", "Move", "Hostage"};
};
