#pragma once
// What the bot knows in a frame: where it stands and looks, its health, magazine and grenades as the
// HUD shows them, the enemies it can see and the covers of the level. Lists of the scene are looked up
// now and then and kept, never walked every frame.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Object.h"

class CharacterDamage;
class Cover;
class GameplayManager;
class SceneObject;

struct SeenEnemy {
    CharacterDamage* health = nullptr;
    glm::vec3 aimAt{0};  // a little above the head's centre
    glm::vec3 feet{0};
    float distance = 0;
};

class BotSenses {
public:
    float fightRange = 45;  // metres
    int rescanFrames = 20;  // how often the list of enemies is looked up again

    // Reads the frame; false when there is no player to play.
    bool Refresh(GameplayManager& mission, int frame);
    // Forgets everything kept of a scene.
    void Forget();

    SceneObject* player = nullptr;
    glm::vec3 eye{0}, forward{0, 0, 1}, feet{0};
    float healthShare = 1;
    bool crouched = false;
    int magazine = -1;  // -1 when the HUD shows no count
    int grenades = -1;
    std::vector<SeenEnemy> seen;  // nearest first
    // Living enemies whether seen or not, nearest first (by straight line).
    std::vector<SceneObject*> alive;

    const SeenEnemy* Target() const { return seen.empty() ? nullptr : &seen.front(); }
    const std::vector<Ref<Cover>>& Covers();
    // Whether a straight line from `from` to `to` meets the level (not a character) on the way.
    bool Blocked(const glm::vec3& from, const glm::vec3& to) const;
    // Whether the enemy can be seen from `eye`.
    bool CanSee(const glm::vec3& from, const glm::vec3& at, const SceneObject& target) const;
    float lookRate = 5;

private:
    void Rescan();
    void Look();
    std::vector<Ref<SceneObject>> enemies_;
    std::vector<Ref<Cover>> covers_;
    bool coversFound_ = false;
    Ref<SceneObject> camera_;
    int scannedFrame_ = -1000000;
};
