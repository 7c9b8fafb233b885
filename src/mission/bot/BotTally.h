#pragma once
// What a bot's run came to: the mission's game time, its lowest health, the kills by weapon and by whom
// (the player, an ally, anything else such as a drum or another soldier), head shots, and the shots it
// fired and landed. Hits are heard from every character's hits; shots from the player's weapons.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Object.h"

class CharacterDamage;
class CharacterBodyPartDamage;
class GameplayManager;
class SceneObject;
class Transform;

class BotTally {
public:
    // A mission starts; the last one's figures are let go.
    void Begin(double now);
    // Each frame of a mission: its clock, health and outcome.
    void Frame(const GameplayManager& mission, float healthShare, double now);
    void Hit(const CharacterDamage& target, Transform* sender, const CharacterBodyPartDamage* part, SceneObject* player);
    void Shot() { ++shots_; }

    bool started() const { return started_; }
    bool over() const { return won_; }
    bool won() const { return won_; }
    bool lost() const { return lost_; }
    double GameTime() const { return end_ - start_; }
    int Stars() const { return stars_; }
    int Kills() const { return byWhom_.count("player") ? byWhom_.at("player") : 0; }
    int HeadShots() const { return headShots_; }
    int ShotsFired() const { return shots_; }
    int ShotsHit() const { return hits_; }
    float LowestHealth() const { return lowest_; }
    // One line: won (or lost: failed when the run ended; unfinished: still fighting), the game time,
    // stars, lowest health, kills, deaths taken back by a revive.
    std::string Outcome(const std::string& scene, const std::string& profile) const;
    // The trace's summary of the run.
    std::string Summary() const;

private:
    bool started_ = false, won_ = false, lost_ = false;
    double start_ = 0, end_ = 0;
    float lowest_ = 1;
    int deaths_ = 0;
    int stars_ = 0, shots_ = 0, hits_ = 0, headHits_ = 0, headShots_ = 0;
    std::int64_t hitFrame_ = -1;
    std::map<std::string, int> byWeapon_, byWhom_;
};
