#pragma once
// A program that plays the game through the controls a person uses: the named axes and buttons, a
// finger held on the look pad, and clicks on the HUD's own buttons. It picks the nearest enemy it can
// see, turns the view to its head, fires, reloads an empty magazine, heals when low, throws a grenade
// at a group, and otherwise walks the level's route to the next objective. Every choice follows from
// the scene alone, so a run replays the same for the same build and input.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CharacterDamage;
class GameplayManager;

class AutoPlayer : public Component {
public:
    float fireCone = 1.5f;         // degrees off the head within which it fires
    float fightRange = 45;         // metres
    float healBelow = 0.4f;        // share of full health
    float waypointReach = 1.5f;    // metres
    int routeIndex = 0;

    // Put into the persistent scene for the rest of the run.
    static AutoPlayer* Launch();
    void Update() override;
    static void Describe(TypeBuilder<AutoPlayer>& t);

private:
    void Play(GameplayManager& gm);
    void Panels();
    CharacterDamage* PickTarget(const SceneObject& player, const glm::vec3& eye, glm::vec3& aimAt) const;
    bool CanSee(const glm::vec3& eye, const glm::vec3& at, const SceneObject& target, const SceneObject& player) const;
    void Steer(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& at, float& yawError, float& pitchError);
    bool Walk(GameplayManager& gm, const SceneObject& player, const glm::vec3& eye, const glm::vec3& forward);
    void Axis(const char* name, float value);
    void Button(const char* name, bool down);
    void Finger(bool down);
    void Press(const char* name);
    int Magazine() const;

    bool fingerDown_ = false;
    bool firing_ = false;
    bool pistolTaken_ = false;
    int pressedFrame_ = -1;
    std::string pressed_;
    int frame_ = 0;
};
