/*
 * Gathers what the bot acts on in a frame: the view, the player's health and counters, the living
 * enemies and those in sight. Refresh reads the player and camera, renews the enemy list only
 * every rescanFrames, then has Look rebuild seen and alive from that list. Both hold plain
 * pointers that are good for the current frame, so they should not be kept. CanSee asks whether a
 * shot would reach a target, Blocked whether scenery stands between two points.
 */
#include "mission/bot/BotSenses.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "damage/CharacterDamage.h"
#include "hud/UIManager.h"
#include "mission/GameplayManager.h"
#include "npc/Cover.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiText.h"
#include "player/CameraBehaviour.h"
#include "player/PlayerBehaviour.h"
#include "weapons/ShotLayers.h"

namespace {
bool IsUnder(const Transform* t, const SceneObject& root) {
    for (; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Searches depth first, so a match deep in an early branch wins over a shallower one in a later
// branch; the starting transform itself is not tested.
Transform* FindChild(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name == name) return c;
        if (Transform* deeper = FindChild(*c, name)) return deeper;
    }
    return nullptr;
}

// The leading number of a HUD counter ("12/60" gives 12), or -1.
int Counter(const Ref<Text>& label) {
    const Text* t = label.get();
    if (!t || t->text.empty() || !std::isdigit(static_cast<unsigned char>(t->text[0]))) return -1;
    return std::atoi(t->text.c_str());
}
}  // namespace

void BotSenses::Forget() {
    enemies_.clear();
    covers_.clear();
    coversFound_ = false;
    camera_ = nullptr;
    scannedFrame_ = -1000000;
    seen.clear();
    alive.clear();
    player = nullptr;
}

bool BotSenses::Refresh(GameplayManager& mission, int frame) {
    player = mission.mainPlayer.get();
    if (!camera_) camera_ = SceneManager::FindPath("/MainCamera");
    SceneObject* camera = camera_.get();
    // On this exit the eye, the lists and the counters keep their former values, so the caller
    // must not act on them.
    if (!player || !camera) return false;
    eye = camera->transform().position();
    forward = camera->transform().forward();
    feet = player->transform().position();
    if (auto* view = camera->GetComponent<CameraBehaviour>())
        lookRate = view->sensitivity * view->sensitivityMultiplier * 10;
    // Stays at full when there is no health component or its maximum is zero, which also avoids a
    // division by zero.
    healthShare = 1;
    if (auto* health = player->GetComponent<CharacterDamage>(); health && health->maxHealth > 0)
        healthShare = float(health->health) / float(health->maxHealth);
    auto* body = player->GetComponent<PlayerBehaviour>();
    crouched = body && body->isCrouch;
    UIManager* hud = UIManager::Instance;
    // Here -1 means unknown and differs from 0: AimAndFire reloads only on 0.
    magazine = hud ? Counter(hud->bulletText1) : -1;
    grenades = hud ? Counter(hud->grenadeText) : -1;
    // An enemy that appears between scans goes unnoticed until the next one. Forget sets the last
    // scan far in the past, so the following Refresh scans at once.
    if (frame - scannedFrame_ >= rescanFrames) {
        scannedFrame_ = frame;
        Rescan();
    }
    Look();
    return true;
}

void BotSenses::Rescan() {
    enemies_.clear();
    for (SceneObject* enemy : SceneManager::FindGameObjectsWithTag("Enemy"))
        if (enemy->GetComponent<CharacterDamage>()) enemies_.emplace_back(enemy);
}

void BotSenses::Look() {
    seen.clear();
    alive.clear();
    for (const Ref<SceneObject>& ref : enemies_) {
        SceneObject* enemy = ref.get();
        auto* health = enemy ? enemy->GetComponent<CharacterDamage>() : nullptr;
        // The list can be several frames old, so enemies that have since vanished, died or been
        // switched off are dropped here.
        if (!health || health->isDead || !enemy->activeInHierarchy()) continue;
        alive.push_back(enemy);
        Transform* head = FindChild(enemy->transform(), "Head");
        SeenEnemy s;
        s.health = health;
        s.feet = enemy->transform().position();
        // Without a child named Head, the aim falls back to 1.6 above the enemy's origin.
        s.aimAt = head ? head->position() + glm::vec3(0, 0.02f, 0) : s.feet + glm::vec3(0, 1.6f, 0);
        s.distance = glm::length(s.aimAt - eye);
        // The range test comes first and spares the ray for distant enemies.
        if (s.distance < fightRange && CanSee(eye, s.aimAt, *enemy)) seen.push_back(s);
    }
    // Nearer first; at equal distance the order they were found in, so the choice never wavers.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const SeenEnemy& a, const SeenEnemy& b) { return a.distance < b.distance; });
    const glm::vec3 at = feet;
    // Ordered by distance from the player's feet, whereas seen is ordered by distance from the
    // eye.
    std::stable_sort(alive.begin(), alive.end(), [&at](SceneObject* a, SceneObject* b) {
        return glm::length(a->transform().position() - at) < glm::length(b->transform().position() - at);
    });
}

const std::vector<Ref<Cover>>& BotSenses::Covers() {
    if (!coversFound_) {
        // Set whatever the search finds, so a level without cover is not searched on every call;
        // later additions are missed until Forget.
        coversFound_ = true;
        for (Cover* c : SceneManager::FindObjectsOfType<Cover>(true)) covers_.emplace_back(c);
    }
    return covers_;
}

bool BotSenses::CanSee(const glm::vec3& from, const glm::vec3& at, const SceneObject& target) const {
    const glm::vec3 d = at - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return true;
    // The layers the player's shots stop on, triggers included: body parts are triggers.
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, d / length, length + 0.5f, ShotLayers(), QueryTriggerInteraction::Collide)) {
        // The player's own colliders are passed over; the first other hit decides, seen if it
        // belongs to the target and hidden if not.
        if (!hit.collider || (player && IsUnder(&hit.collider->transform(), *player))) continue;
        return IsUnder(&hit.collider->transform(), target);
    }
    return true;
}

bool BotSenses::Blocked(const glm::vec3& from, const glm::vec3& to) const {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return false;
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, d / length, length, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (!hit.collider) continue;
        const SceneObject& o = hit.collider->gameObject();
        if (player && IsUnder(&hit.collider->transform(), *player)) continue;
        // Characters do not count as an obstacle. Only the hit object's own tag is tested, not its
        // parents'.
        if (o.CompareTag("Enemy") || o.CompareTag("Flesh")) continue;
        return true;
    }
    return false;
}
