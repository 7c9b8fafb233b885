#include "mission/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "damage/CharacterDamage.h"
#include "hud/UIManager.h"
#include "mission/GameplayManager.h"
#include "mission/Level.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Ui.h"
#include "player/CameraBehaviour.h"

NF_REGISTER(AutoPlayer)

void AutoPlayer::Describe(TypeBuilder<AutoPlayer>& t) {
    using A = AutoPlayer;
    t.Field("fireCone", &A::fireCone)
        .Field("fightRange", &A::fightRange)
        .Field("healBelow", &A::healBelow)
        .Field("waypointReach", &A::waypointReach)
        .State("routeIndex", &A::routeIndex);
}

AutoPlayer* AutoPlayer::Launch() {
    SceneObject* o = SceneManager::PersistentScene().CreateObject("AutoPlayer");
    return o->AddComponent<AutoPlayer>();
}

namespace {
// Where a finger rests on the look pad: the right half, clear of every button.
constexpr float kLookX = 0.6f, kLookY = 0.3f;

bool Shown(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    return o && o->activeInHierarchy();
}

bool IsUnder(const Transform* t, const SceneObject& root) {
    for (; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

Transform* FindChild(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name == name) return c;
        if (Transform* deeper = FindChild(*c, name)) return deeper;
    }
    return nullptr;
}

float Degrees(float radians) { return radians * 57.29578f; }

// Signed angle about the vertical from `from` to `to`, both flattened.
float YawBetween(glm::vec3 from, glm::vec3 to) {
    return Degrees(std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z));
}

float Elevation(const glm::vec3& d) { return Degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))); }
}  // namespace

// ---- the controls a person uses ---------------------------------------------------------------------
void AutoPlayer::Axis(const char* name, float value) {
    InputScriptEvent e;
    e.kind = InputScriptEvent::Kind::Axis;
    e.name = name;
    e.value = value;
    Input::ApplyScripted(e);
}

void AutoPlayer::Button(const char* name, bool down) {
    InputScriptEvent e;
    e.kind = InputScriptEvent::Kind::Button;
    e.name = name;
    e.down = down;
    Input::ApplyScripted(e);
}

// A press lasts one frame: down now, up on the next.
void AutoPlayer::Press(const char* name) {
    if (!pressed_.empty()) return;
    Button(name, true);
    pressed_ = name;
    pressedFrame_ = frame_;
}

void AutoPlayer::Finger(bool down) {
    if (down == fingerDown_) return;
    fingerDown_ = down;
    InputScriptEvent e;
    e.kind = InputScriptEvent::Kind::Pointer;
    e.pointer = down ? PointerKind::Down : PointerKind::Up;
    const glm::vec2 screen = Ui::screenSize();
    e.x = screen.x * kLookX;
    e.y = screen.y * kLookY;
    e.hasPosition = true;
    Input::ApplyScripted(e);
}

int AutoPlayer::Magazine() const {
    UIManager* hud = UIManager::Instance;
    if (!hud || !hud->bulletText1) return -1;
    const std::string& shown = hud->bulletText1->text;
    if (shown.empty() || !std::isdigit(static_cast<unsigned char>(shown[0]))) return -1;
    return std::atoi(shown.c_str());
}

// ---- each frame ---------------------------------------------------------------------------------------
void AutoPlayer::Update() {
    ++frame_;
    if (!pressed_.empty() && frame_ > pressedFrame_) {
        Button(pressed_.c_str(), false);
        pressed_.clear();
    }
    Panels();
    GameplayManager* gm = GameplayManager::Instance;
    if (!gm || !gm->isPlayerLaunched || gm->levelCompleted || gm->levelFailed || gm->paused || !gm->mainPlayer) {
        Axis("Vertical", 0);
        Axis("Mouse X", 0);
        Axis("Mouse Y", 0);
        if (firing_) Button("Fire", false);
        firing_ = false;
        Finger(false);
        if (!gm) routeIndex = 0;
        return;
    }
    Play(*gm);
}

// The panels that end or interrupt a mission are answered with their own buttons.
void AutoPlayer::Panels() {
    if (Shown("/HUD/Panels/PlayerDeath/Revive")) Ui::Click("/HUD/Panels/PlayerDeath/Revive");
    if (Shown("/HUD/Panels/MissionObjectives/Continue")) Ui::Click("/HUD/Panels/MissionObjectives/Continue");
}

void AutoPlayer::Play(GameplayManager& gm) {
    SceneObject& player = *gm.mainPlayer;
    SceneObject* cameraObject = SceneManager::FindPath("/MainCamera");
    if (!cameraObject) return;
    const glm::vec3 eye = cameraObject->transform().position();
    const glm::vec3 forward = cameraObject->transform().forward();
    // The first missions hand out a knife as primary: the pistol is what reaches.
    if (!pistolTaken_ && Shown("/HUD/Canvas/SecondaryWeapon")) pistolTaken_ = Ui::Click("/HUD/Canvas/SecondaryWeapon");
    Finger(true);
    if (auto* health = player.GetComponent<CharacterDamage>();
        health && health->maxHealth > 0 && health->health < health->maxHealth * healBelow)
        Press("Health");
    glm::vec3 aimAt{0};
    CharacterDamage* target = PickTarget(player, eye, aimAt);
    bool fire = false;
    if (target) {
        Axis("Vertical", 0);
        float yawError = 0, pitchError = 0;
        Steer(eye, forward, aimAt, yawError, pitchError);
        // Inside the head's own angular size, with a floor so that the last fraction of a degree does not stall.
        const float cone = std::clamp(Degrees(std::atan(0.09f / std::max(glm::length(aimAt - eye), 0.1f))), 0.12f, fireCone);
        fire = std::abs(yawError) < cone && std::abs(pitchError) < cone;
        if (Magazine() == 0) {
            fire = false;
            Press("Reload");
        }
    } else {
        Walk(gm, player, eye, forward);
    }
    if (fire != firing_) Button("Fire", fire);
    firing_ = fire;
}

CharacterDamage* AutoPlayer::PickTarget(const SceneObject& player, const glm::vec3& eye, glm::vec3& aimAt) const {
    CharacterDamage* best = nullptr;
    float bestDistance = fightRange;
    for (SceneObject* enemy : SceneManager::FindGameObjectsWithTag("Enemy")) {
        auto* health = enemy->GetComponent<CharacterDamage>();
        if (!health || health->isDead) continue;
        Transform* head = FindChild(enemy->transform(), "Head");
        const glm::vec3 at = head ? head->position() + glm::vec3(0, 0.02f, 0) : enemy->transform().position() + glm::vec3(0, 1.6f, 0);
        const float distance = glm::length(at - eye);
        // Nearer wins; at equal distance the one met first in the scene, so the choice never wavers.
        if (distance >= bestDistance || !CanSee(eye, at, *enemy, player)) continue;
        best = health;
        bestDistance = distance;
        aimAt = at;
    }
    return best;
}

bool AutoPlayer::CanSee(const glm::vec3& eye, const glm::vec3& at, const SceneObject& target,
                        const SceneObject& player) const {
    const glm::vec3 d = at - eye;
    const float length = glm::length(d);
    if (length < 1e-3f) return true;
    for (const RaycastHit& hit : Physics::RaycastAll(eye, d / length, length + 0.5f, Physics::DefaultRaycastLayers,
                                                     QueryTriggerInteraction::Collide)) {
        if (!hit.collider || IsUnder(&hit.collider->transform(), player)) continue;
        return IsUnder(&hit.collider->transform(), target);
    }
    return true;
}

// Look input is a rate: the view turns sensitivity x 10 degrees a frame at full deflection.
void AutoPlayer::Steer(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& at, float& yawError,
                       float& pitchError) {
    const glm::vec3 d = at - eye;
    yawError = YawBetween(forward, d);
    pitchError = Elevation(d) - Elevation(forward);
    float rate = 5;
    if (SceneObject* cam = SceneManager::FindPath("/MainCamera"))
        if (auto* view = cam->GetComponent<CameraBehaviour>()) rate = view->sensitivity * view->sensitivityMultiplier * 10;
    rate = std::max(rate, 0.01f);
    // Half the error each frame: no overshoot, and a small error still gets a push.
    Axis("Mouse X", std::clamp(0.5f * yawError / rate, -1.f, 1.f));
    Axis("Mouse Y", std::clamp(0.5f * pitchError / rate, -1.f, 1.f));
}

// Along the level's route, one point after the other, facing where it walks.
bool AutoPlayer::Walk(GameplayManager& gm, const SceneObject& player, const glm::vec3& eye, const glm::vec3& forward) {
    Level* level = gm.GetCurrentLevel();
    Transform* route = level ? level->playerWayPoint.get() : nullptr;
    if (!route || routeIndex >= route->childCount()) {
        Axis("Vertical", 0);
        Axis("Mouse X", 0);
        Axis("Mouse Y", 0);
        return false;
    }
    glm::vec3 next = route->GetChild(routeIndex)->position();
    glm::vec3 flat = next - player.transform().position();
    flat.y = 0;
    if (glm::length(flat) < waypointReach) {
        ++routeIndex;
        return true;
    }
    float yawError = 0, pitchError = 0;
    Steer(eye, forward, glm::vec3(next.x, eye.y, next.z), yawError, pitchError);
    Axis("Vertical", std::abs(yawError) < 30 ? 1.f : 0.f);
    return true;
}
