#pragma once
// What the ally's and the enemy's brains share: the body's components they drive (animation, sound,
// weapons, health, aim, rigid body, agent), the death notifications they listen to, and the small
// steps both take with them. Each brain keeps its own authored fields and states.
#include <glm/glm.hpp>

#include "platform/core/Scene.h"

class CharacterAnimation;
class CharacterDamage;
class CharacterIK;
class CharacterInventory;
class CharacterSound;
class NavMeshAgent;
class Rigidbody;
class WeaponBehavior;

class SoldierBrain : public Component {
public:
    Ref<NavMeshAgent> agent;

    virtual void OnDeadNormal() = 0;
    virtual void OnDeadRagdoll() = 0;

    // A step every 0.3 s: true when one is due, and its dust is left at `foot` from the pool. Every
    // walker's feet (civilians too) keep this pace.
    static bool Step(float& next, Transform* foot);

protected:
    // Anything still missing is fetched: a call can come before start-up.
    void Fetch();
    // The object's agent, set to run at `speed` and to turn and stop sharply.
    void SetUpAgent(float speed);
    void ListenForDeath();
    // Drops every subscription to the health's notifications.
    void StopListening();
    // Hands the IK the animated model under `model` and the selected weapon's muzzle.
    void SetUpIK(Transform* model);

    WeaponBehavior* Weapon() const;
    void SetWeaponIK(bool on);
    // Weapon IK off, the upper body's layer full on, the reload played.
    void PlayReload();
    void Tween(const char* parameter, float to);
    void SetFloat(const char* parameter, float value);

    // A soldier without an agent (stationary) skips every agent step.
    void StopAgent();
    void ResumeAgent();
    // Destinations are only handed on when they moved, so a walk set every frame does not ask for a
    // new path every frame.
    void Steer(const glm::vec3& at);

    Ref<CharacterAnimation> animation_;
    Ref<CharacterSound> sound_;
    Ref<CharacterInventory> inventory_;
    Ref<CharacterDamage> damage_;
    Ref<CharacterIK> ik_;
    Ref<Rigidbody> body_;

private:
    glm::vec3 headingFor_{0};
    bool heading_ = false;
    bool subscribed_ = false;
};
