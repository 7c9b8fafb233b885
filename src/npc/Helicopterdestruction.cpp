/*
 * Start takes the player's transform from the gameplay manager before the shared wreck start-up,
 * and each Update moves the wreck one step in a straight line towards it.
 */
#include "npc/Helicopterdestruction.h"

#include "mission/GameplayManager.h"
#include "platform/core/Time.h"

NF_REGISTER(Helicopterdestruction)

void Helicopterdestruction::Describe(TypeBuilder<Helicopterdestruction>& t) {
    t.Field("speed", &Helicopterdestruction::speed).State("playerpos", &Helicopterdestruction::playerpos);
}

void Helicopterdestruction::Start() {
    if (GameplayManager* g = GameplayManager::Instance)
        if (SceneObject* player = g->mainPlayer.get()) playerpos = &player->transform();
    FallingWreck::Start();
}

void Helicopterdestruction::Update() {
    Transform* player = playerpos.get();
    // Without a manager or a player at start-up `playerpos` can be empty, and the wreck is then
    // not moved here.
    if (!player) return;
    Transform& t = transform();
    const glm::vec3 goal = t.parent() ? t.parent()->InverseTransformPoint(player->position()) : player->position();
    const glm::vec3 from = t.localPosition();
    const glm::vec3 d = goal - from;
    const float step = speed * Time::deltaTime();
    // Taking the goal whole within one step prevents overshoot and keeps a zero vector out of
    // normalize: at speed 10 and 0.02 s, anything up to 0.2 away.
    t.SetLocalPosition(glm::length(d) <= step ? goal : from + glm::normalize(d) * step);
}

void Helicopterdestruction::OnCollisionEnter(const Collision&) {
    if (groundCollision) Break();
}
