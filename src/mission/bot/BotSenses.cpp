#include "mission/bot/BotSenses.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "damage/CharacterBodyPartDamage.h"
#include "damage/CharacterDamage.h"
#include "hud/UIManager.h"
#include "mission/GameplayManager.h"
#include "npc/Cover.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "player/CameraBehaviour.h"
#include "player/PlayerBehaviour.h"
#include "weapons/Grenade.h"
#include "weapons/ShotLayers.h"
#include "weapons/WeaponBehavior.h"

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

float Flat(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    d.y = 0;
    return glm::length(d);
}
}  // namespace

void BotSenses::Forget() {
    enemies_.clear();
    weapons_.clear();
    known.clear();
    covers_.clear();
    coversFound_ = false;
    camera_ = nullptr;
    scannedFrame_ = -1000000;
    seen.clear();
    liveGrenades.clear();
    grenadeFrame_ = -1000000;
    player = nullptr;
    lastHealth_ = -1;
    lastTime_ = -1;
}

bool BotSenses::Refresh(GameplayManager& mission, int frame) {
    player = mission.mainPlayer.get();
    if (!camera_) camera_ = SceneManager::FindPath("/MainCamera");
    SceneObject* camera = camera_.get();
    if (!player || !camera) return false;
    eye = camera->transform().position();
    forward = camera->transform().forward();
    if (auto* view = camera->GetComponent<CameraBehaviour>()) {
        lookRate = view->sensitivity * view->sensitivityMultiplier * 10;
        if (auto* lens = camera->GetComponent<Camera>(); lens && lens->fieldOfView > 0) {
            fieldOfView = lens->fieldOfView;
            zoom = float(view->normalFOV) / fieldOfView;
        }
    }
    if (frame - scannedFrame_ >= rescanFrames) {
        scannedFrame_ = frame;
        Rescan();
    }
    ReadBody();
    Look();
    FeelHits();
    WatchGrenades(frame);
    SortMemory();
    return true;
}

void BotSenses::ReadBody() {
    now = Time::unscaledTimeAsDouble();
    feet = player->transform().position();
    const double dt = now - lastTime_;
    speed = lastTime_ >= 0 && dt > 1e-6 ? Flat(feet, lastFeet_) / float(dt) : 0;
    lastFeet_ = feet;
    lastTime_ = now;
    healthShare = 1;
    if (auto* health = player->GetComponent<CharacterDamage>(); health && health->maxHealth > 0)
        healthShare = float(health->health) / float(health->maxHealth);
    auto* body = player->GetComponent<PlayerBehaviour>();
    crouched = body && body->isCrouch;
    UIManager* hud = UIManager::Instance;
    magazine = hud ? Counter(hud->bulletText1) : -1;
    grenades = hud ? Counter(hud->grenadeText) : -1;
    ReadWeapon();
}

// The weapon in hand, as its holder knows it: a thrown one is not held. The player's weapons are
// looked up with the scene's lists, not every frame.
void BotSenses::ReadWeapon() {
    reach = 1e9f;
    sniper = false;
    for (const Ref<WeaponBehavior>& ref : weapons_)
        if (const WeaponBehavior* w = ref.get(); w && w->gameObject().activeInHierarchy() && !w->throwTemplate) {
            reach = w->range;
            sniper = w->weaponType == WeaponType::Sniper;
            return;
        }
}

// New soldiers join the watch; those already watched keep what was found of them.
void BotSenses::Rescan() {
    weapons_.clear();
    for (WeaponBehavior* w : player->GetComponentsInChildren<WeaponBehavior>(true)) weapons_.emplace_back(w);
    std::erase_if(enemies_, [](const Watched& w) { return !w.enemy; });
    for (SceneObject* enemy : SceneManager::FindGameObjectsWithTag("Enemy")) {
        auto* health = enemy->GetComponent<CharacterDamage>();
        if (!health) continue;
        if (std::any_of(enemies_.begin(), enemies_.end(), [enemy](const Watched& w) { return w.enemy.get() == enemy; }))
            continue;
        Watched w;
        w.enemy = enemy;
        w.health = health;
        w.head = FindChild(enemy->transform(), "Head");
        // A flyer has no head: its hit box is what there is to aim at.
        if (!w.head)
            if (auto* part = enemy->GetComponentInChildren<CharacterBodyPartDamage>(true)) w.head = &part->transform();
        w.weapon = enemy->GetComponentInChildren<WeaponBehavior>(true);
        enemies_.push_back(std::move(w));
    }
}

KnownEnemy& BotSenses::Memory(SceneObject* enemy) {
    for (KnownEnemy& k : known)
        if (k.enemy.get() == enemy) return k;
    known.push_back(KnownEnemy{});
    known.back().enemy = enemy;
    return known.back();
}

void BotSenses::Look() {
    seen.clear();
    for (const Watched& w : enemies_) {
        SceneObject* enemy = w.enemy.get();
        CharacterDamage* health = w.health.get();
        if (!enemy || !health || health->isDead || !enemy->activeInHierarchy()) continue;
        SeenEnemy s;
        s.enemy = enemy;
        s.health = health;
        s.feet = enemy->transform().position();
        const Transform* head = w.head.get();
        s.aimAt = head ? head->position() + glm::vec3(0, 0.02f, 0) : s.feet + glm::vec3(0, 1.6f, 0);
        s.distance = glm::length(s.aimAt - eye);
        if (s.distance < (Scoped() ? limits.scopedSightRange : limits.sightRange) && InView(s.aimAt) &&
            CanSee(eye, s.aimAt, *enemy)) {
            KnownEnemy& k = Memory(enemy);
            if (k.lastSeen < now - limits.sightGapSeconds) k.sightStart = now;
            k.lastSeen = now;
            k.knownAt = now;
            k.place = s.feet;
            s.sightedFor = float(now - k.sightStart);
            seen.push_back(s);
        } else {
            Spot(enemy, s);
            Hear(w, s.feet);
        }
    }
    // Nearer first; at equal distance the order they were found in, so the choice never wavers.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const SeenEnemy& a, const SeenEnemy& b) { return a.distance < b.distance; });
}

// Out beyond the sight of a mark, a figure in the open is still made out: where he stands is known.
// Only a sniper looks out that far: with any other gun he is no business of the bot's yet.
void BotSenses::Spot(SceneObject* enemy, const SeenEnemy& s) {
    if (!sniper || Scoped() || s.distance >= limits.spotRange || !InView(s.aimAt) || !CanSee(eye, s.aimAt, *enemy)) return;
    KnownEnemy& k = Memory(enemy);
    k.knownAt = now;
    k.place = s.feet;
}

// A weapon waiting out its rate of fire has just fired: the shot is heard at the shooter's place.
void BotSenses::Hear(const Watched& w, const glm::vec3& place) {
    const WeaponBehavior* weapon = w.weapon.get();
    if (!weapon || weapon->allowFire || glm::length(place - feet) > limits.hearingRange) return;
    KnownEnemy& k = Memory(w.enemy.get());
    k.knownAt = now;
    k.place = place;
}

// A hit taken tells where it came from: the shooter is known where he stands.
void BotSenses::FeelHits() {
    auto* health = player->GetComponent<CharacterDamage>();
    if (!health) return;
    const bool hurt = lastHealth_ >= 0 && health->health < lastHealth_;
    lastHealth_ = health->health;
    SceneObject* sender = health->damageInfo.Sender.get();
    if (!hurt || !sender) return;
    for (const Watched& w : enemies_) {
        SceneObject* enemy = w.enemy.get();
        if (!enemy || !IsUnder(&sender->transform(), *enemy)) continue;
        KnownEnemy& k = Memory(enemy);
        k.knownAt = now;
        k.place = enemy->transform().position();
        return;
    }
}

// A glance for grenades now and then: one is noticed once seen (in view, nothing in the line, in
// flight or not), or heard when it comes down within a few metres.
void BotSenses::WatchGrenades(int frame) {
    std::erase_if(liveGrenades, [](const NoticedGrenade& g) { return !g.grenade || !g.grenade->activeInHierarchy(); });
    if (frame - grenadeFrame_ < grenadeScanFrames) return;
    grenadeFrame_ = frame;
    for (Grenade* g : SceneManager::FindObjectsOfType<Grenade>()) {
        SceneObject* o = &g->gameObject();
        const glm::vec3 at = o->transform().position();
        auto it = std::find_if(liveGrenades.begin(), liveGrenades.end(), [o](const NoticedGrenade& n) { return n.grenade.get() == o; });
        if (it == liveGrenades.end()) {
            liveGrenades.push_back(NoticedGrenade{o, at, g->effectRadius, -1});
            continue;
        }
        it->place = at;
        if (it->noticedAt >= 0) continue;
        // Heard as it comes down about the bot's feet.
        const bool heard = at.y < feet.y + 0.5f && Flat(at, feet) < hearGrenadeWithin;
        const bool seenIt = glm::length(at - eye) < limits.sightRange && InView(at) && !Blocked(eye, at + glm::vec3(0, 0.1f, 0));
        if (heard || seenIt) it->noticedAt = now;
    }
}

// The dead and the long unheard are dropped; the freshest first, nearer first among equals.
void BotSenses::SortMemory() {
    std::erase_if(known, [this](const KnownEnemy& k) {
        const SceneObject* enemy = k.enemy.get();
        const auto* health = enemy ? enemy->GetComponent<CharacterDamage>() : nullptr;
        return !health || health->isDead || now - k.knownAt > limits.memorySeconds;
    });
    const glm::vec3 at = feet;
    std::stable_sort(known.begin(), known.end(), [&at](const KnownEnemy& a, const KnownEnemy& b) {
        if (a.knownAt != b.knownAt) return a.knownAt > b.knownAt;
        return glm::length(a.place - at) < glm::length(b.place - at);
    });
}

void BotSenses::Searched(const SceneObject* enemy) {
    std::erase_if(known, [enemy](const KnownEnemy& k) { return k.enemy.get() == enemy; });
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

bool BotSenses::InView(const glm::vec3& at) const {
    const glm::vec3 d = at - eye;
    const float length = glm::length(d), f = glm::length(forward);
    if (length < 1e-3f || f < 1e-6f) return true;
    // Through a scope only its picture is seen, a square as tall as the screen.
    const float half = Scoped() ? fieldOfView / 2 : limits.viewHalfAngle;
    return glm::dot(d / length, forward / f) >= std::cos(glm::radians(half));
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
