#include "mission/bot/WalkToObjective.h"

#include <cmath>

#include "mission/GameplayManager.h"
#include "mission/Level.h"

BotSkill::Claim WalkToObjective::Wants(BotContext& bot) { return bot.playing ? Claim::Body : Claim::None; }

bool WalkToObjective::NextGoal(BotContext& bot, glm::vec3& goal, float& arrive) {
    // An enemy out of sight is closed in on until it comes into view.
    if (!bot.senses.alive.empty()) {
        goal = bot.senses.alive.front()->transform().position();
        arrive = huntDistance;
        return true;
    }
    Level* level = bot.mission->GetCurrentLevel();
    Transform* route = level ? level->playerWayPoint.get() : nullptr;
    // Points already passed while fighting are not walked back to: the next point nearer than this one is to it.
    while (route && routeIndex + 1 < route->childCount()) {
        const glm::vec3 here = route->GetChild(routeIndex)->position(), next = route->GetChild(routeIndex + 1)->position();
        if (glm::length(next - bot.senses.feet) >= glm::length(next - here)) break;
        ++routeIndex;
    }
    while (route && routeIndex < route->childCount()) {
        goal = route->GetChild(routeIndex)->position();
        glm::vec3 flat = goal - bot.senses.feet;
        flat.y = 0;
        if (glm::length(flat) >= waypointReach) return true;
        ++routeIndex;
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
    if (!NextGoal(bot, goal, arrive) || !bot.navigator.GoTo(goal, bot.senses.feet, bot.frame, arrive)) {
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
