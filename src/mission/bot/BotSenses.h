#pragma once
// What the bot knows in a frame: where it stands and looks, its health, magazine and grenades as the
// HUD shows them, the soldiers it sees now and those it remembers (last seen, heard firing, or shooting
// at it), and the covers of the level. It sees and hears within the limits of its profile; a soldier it
// has neither seen nor heard is not known at all. Lists of the scene are looked up now and then and
// kept, never walked every frame.
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "mission/bot/BotProfile.h"
#include "platform/core/Object.h"

class CharacterDamage;
class Cover;
class GameplayManager;
class SceneObject;
class Transform;
class WeaponBehavior;

struct SeenEnemy {
    SceneObject* enemy = nullptr;
    CharacterDamage* health = nullptr;
    glm::vec3 aimAt{0};  // a little above the head's centre
    glm::vec3 feet{0};
    float distance = 0;
    float sightedFor = 0;  // seconds in view without a break
};

// A live grenade the bot has noticed: seen lying or rolling in view, or heard clattering at its feet.
struct NoticedGrenade {
    Ref<SceneObject> grenade;
    glm::vec3 place{0};
    float radius = 0;        // of its blast
    double noticedAt = -1;   // -1 while it has not been noticed
};

// A soldier the bot knows of, where it last knew him to be.
struct KnownEnemy {
    Ref<SceneObject> enemy;
    glm::vec3 place{0};
    double knownAt = 0;      // when it last saw or heard him
    double sightStart = -1;  // start of the sighting going on, -1 when not in view
    double lastSeen = -1;
};

class BotSenses {
public:
    BotProfile limits;
    int rescanFrames = 20;  // how often the scene's list of soldiers is looked up again

    // Reads the frame; false when there is no player to play.
    bool Refresh(GameplayManager& mission, int frame);
    // Forgets everything kept of a scene.
    void Forget();
    // The last place of this soldier was reached and he was not there.
    void Searched(const SceneObject* enemy);

    SceneObject* player = nullptr;
    glm::vec3 eye{0}, forward{0, 0, 1}, feet{0};
    float speed = 0;  // of its own feet, metres a second
    double now = 0;   // seconds on the game's own clock
    float healthShare = 1;
    bool crouched = false;
    int magazine = -1;  // -1 when the HUD shows no count
    float reach = 1e9f; // metres the gun in hand reaches (a knife's is short)
    int grenades = -1;
    float lookRate = 5;
    bool sniper = false;    // a sniper rifle in hand
    float fieldOfView = 60; // of the view as the screen shows it
    float zoom = 1;         // how many times the view is magnified against the normal one
    bool Scoped() const { return zoom >= limits.scopeZoom; }
    // How far it would shoot with the gun in hand: a sniper rifle's scope reaches farther.
    float FireRange() const {
        return std::min(sniper && limits.usesScope ? limits.scopedFireRange : limits.fireRange, 0.9f * reach);
    }
    std::vector<SeenEnemy> seen;    // in view now, nearest first
    std::vector<KnownEnemy> known;  // every soldier it knows of, in view or not, the freshest first
    std::vector<NoticedGrenade> liveGrenades;  // live grenades come to rest or rolling, noticed or not yet
    int grenadeScanFrames = 6;      // how often the scene's grenades are looked up again
    float hearGrenadeWithin = 4;    // metres: one landing this close is heard if not seen

    const SeenEnemy* Target() const { return seen.empty() ? nullptr : &seen.front(); }
    const KnownEnemy* Remembered() const { return known.empty() ? nullptr : &known.front(); }
    const std::vector<Ref<Cover>>& Covers();
    // Whether a straight line from `from` to `to` meets the level (not a character) on the way.
    bool Blocked(const glm::vec3& from, const glm::vec3& to) const;
    // Whether the target can be seen from `from`: the first thing on the line is part of it.
    bool CanSee(const glm::vec3& from, const glm::vec3& at, const SceneObject& target) const;
    // Whether `at` lies within the view's angle.
    bool InView(const glm::vec3& at) const;

private:
    struct Watched {
        Ref<SceneObject> enemy;
        Ref<CharacterDamage> health;
        Ref<Transform> head;
        Ref<WeaponBehavior> weapon;
    };
    void ReadBody();
    void ReadWeapon();
    void Rescan();
    void Look();
    void Hear(const Watched& w, const glm::vec3& place);
    void Spot(SceneObject* enemy, const SeenEnemy& s);
    void FeelHits();
    void WatchGrenades(int frame);
    KnownEnemy& Memory(SceneObject* enemy);
    void SortMemory();
    std::vector<Watched> enemies_;
    std::vector<Ref<WeaponBehavior>> weapons_;
    std::vector<Ref<Cover>> covers_;
    bool coversFound_ = false;
    Ref<SceneObject> camera_;
    int scannedFrame_ = -1000000;
    int grenadeFrame_ = -1000000;
    int lastHealth_ = -1;
    glm::vec3 lastFeet_{0};
    double lastTime_ = -1;
};
