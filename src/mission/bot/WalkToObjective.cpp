#include "mission/bot/WalkToObjective.h"

#include <cmath>

#include "mission/GameplayManager.h"
#include "mission/Level.h"

namespace {
float Flat(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    d.y = 0;
    return glm::length(d);
}
}  // namespace

BotSkill::Claim WalkToObjective::Wants(BotContext& bot) { return bot.playing ? Claim::Body : Claim::None; }

// The freshest trace of a soldier, until its place is reached empty or it has been followed too long.
bool WalkToObjective::Hunt(BotContext& bot, glm::vec3& goal, float& arrive) {
    while (const KnownEnemy* k = bot.senses.Remembered()) {
        const SceneObject* enemy = k->enemy.get();
        if (enemy != hunted_) {
            hunted_ = enemy;
            huntStart_ = bot.senses.now;
        }
        const bool reached = Flat(k->place, bot.senses.feet) < huntDistance;
        if (!reached && bot.senses.now - huntStart_ < huntSeconds) {
            goal = k->place;
            arrive = huntDistance;
            return true;
        }
        bot.senses.Searched(enemy);
        hunted_ = nullptr;
    }
    return false;
}

// Where the HUD's marker points for the current stage, while it is farther than a waypoint's reach.
bool WalkToObjective::StageMarker(BotContext& bot, glm::vec3& goal) const {
    Level* level = bot.mission ? bot.mission->GetCurrentLevel() : nullptr;
    if (!level || level->objectivesIndex < 0 || level->objectivesIndex >= static_cast<int>(level->miniObjectives.size()))
        return false;
    Transform* marker = level->miniObjectives[level->objectivesIndex].markerTarget.get();
    if (!marker || Flat(marker->position(), bot.senses.feet) < waypointReach) return false;
    goal = marker->position();
    return true;
}

bool WalkToObjective::NextWaypoint(BotContext& bot, glm::vec3& goal) {
    Level* level = bot.mission ? bot.mission->GetCurrentLevel() : nullptr;
    Transform* route = level ? level->playerWayPoint.get() : nullptr;
    if (level && level->objectivesIndex != stage_) {
        // A new objective: forward again, from wherever the way back had got to.
        stage_ = level->objectivesIndex;
        step_ = 1;
    }
    // Points already passed while fighting are not walked back to: the next point nearer than this one is to it.
    while (route && step_ > 0 && routeIndex + 1 < route->childCount()) {
        const glm::vec3 here = route->GetChild(routeIndex)->position(), next = route->GetChild(routeIndex + 1)->position();
        if (glm::length(next - bot.senses.feet) >= glm::length(next - here)) break;
        ++routeIndex;
    }
    if (!route || route->childCount() == 0) return false;
    for (int turns = 0; turns < 2; ++turns) {
        while (routeIndex >= 0 && routeIndex < route->childCount()) {
            goal = route->GetChild(routeIndex)->position();
            if (Flat(goal, bot.senses.feet) >= waypointReach) return true;
            routeIndex += step_;
        }
        if (step_ > 0 && StageMarker(bot, goal)) return true;
        step_ = -step_;
        routeIndex = step_ > 0 ? 0 : route->childCount() - 1;
    }
    return false;
}

void WalkToObjective::Act(BotContext& bot) {
    BotControls& c = bot.controls;
    c.Finger(true);
    c.Hold("Fire", false);
    // Up from a crouch before walking on (the crouch is a toggle that takes a moment).
    if (bot.senses.crouched && bot.frame > standFrame_ + 30) {
        standFrame_ = bot.frame;
        c.Press("Crouch");
    }
    glm::vec3 goal;
    float arrive = waypointReach * 0.5f;
    if (Hunt(bot, goal, arrive) || NextWaypoint(bot, goal)) {
        Walk(bot, goal, arrive);
        return;
    }
    c.Axis("Vertical", 0);
    c.Axis("Horizontal", 0);
    c.Axis("Mouse X", 0);
    c.Axis("Mouse Y", 0);
}

void WalkToObjective::Walk(BotContext& bot, const glm::vec3& goal, float arrive) {
    BotControls& c = bot.controls;
    if (!bot.navigator.GoTo(goal, bot.senses.feet, bot.frame, arrive)) {
        c.Axis("Vertical", 0);
        c.Axis("Horizontal", 0);
        c.Axis("Mouse X", 0);
        c.Axis("Mouse Y", 0);
        return;
    }
    const glm::vec3 corner = bot.navigator.NextCorner(bot.senses.feet);
    float yaw = 0, pitch = 0;
    c.Steer(bot.senses.eye, bot.senses.forward, glm::vec3(corner.x, bot.senses.eye.y, corner.z), yaw, pitch);
    // Walks forward once roughly facing the corner, sidestepping the rest of the turn.
    if (std::abs(yaw) < 45)
        c.Move(bot.senses.forward, corner - bot.senses.feet);
    else {
        c.Axis("Vertical", 0);
        c.Axis("Horizontal", 0);
    }
}
