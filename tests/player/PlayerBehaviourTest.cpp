/*
 * Tests the player's movement, stances, notifications, scripted routes and death view on a spawned
 * player in a running scene. Input comes either from a timed script of axes and buttons, which the
 * simulation reads as it advances, or from direct calls to the player's methods. Results are read
 * from the body's position, the state flags and a recorder that lists notifications in order.
 * Timings matter throughout: samples are taken some time after an input so that speeds have
 * settled, and crouch and aim cool-downs decide which calls are accepted.
 */
#include "player/PlayerBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "damage/CharacterDamage.h"
#include "mission/GameplayManager.h"
#include "mission/SharedEventManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "player/CameraBehaviour.h"
#include "player/CharacterIK.h"
#include "player/CharacterSound.h"
#include "player/PlayerFixture.h"

namespace {

// Records every player notification by name, in the order raised.
struct Recorder {
    std::vector<std::string> names;
    // The subscriptions hold this recorder's address, so it must not be copied or moved after
    // attaching and must live as long as the player raises events in the test. Notifications with
    // a number get it appended, so boost 0 is listed as "Boost0".
    void Attach(PlayerBehaviour& p, Object* owner) {
        auto add = [&](Notification<>& n, std::string name) {
            // The name is captured by value, because the helper's parameter is gone by the time
            // the notification is raised.
            n.Subscribe(owner, [this, name] { names.push_back(name); });
        };
        auto addInt = [&](Notification<int>& n, std::string name) {
            n.Subscribe(owner, [this, name](int v) { names.push_back(name + std::to_string(v)); });
        };
        add(p.Cvf_OnStartEvent, "Start");
        add(p.CvF_OnMoveEvent, "Move");
        add(p.CvF_OnFireStartEvent, "FireStart");
        add(p.CvF_OnFireHoldEvent, "FireHold");
        add(p.CvF_OnFireReleaseEvent, "FireRelease");
        add(p.CvF_OnFireOneShotEvent, "OneShot");
        addInt(p.CvF_OnGrenadeStartEvent, "GrenadeStart");
        addInt(p.CvF_OnGrenadeReleaseEvent, "GrenadeRelease");
        addInt(p.CvF_OnGrenadeFinishEvent, "GrenadeFinish");
        add(p.CvF_OnReloadClickEvent, "Reload");
        add(p.CvF_OnReloadDoneEvent, "ReloadDone");
        add(p.CvF_OnResetStateEvent, "Reset");
        add(p.CvF_OnAimStartEvent, "AimStart");
        add(p.CvF_OnAimStopEvent, "AimStop");
        add(p.CvF_OnSprintStartEvent, "SprintStart");
        add(p.CvF_OnSprintStopEvent, "SprintStop");
        add(p.CvF_OnCrouchStartEvent, "CrouchStart");
        add(p.CvF_OnCrouchStopEvent, "CrouchStop");
        addInt(p.CvF_OnBoostEvent, "Boost");
    }
    // Sprint start repeats on every physics step; runs of one name collapse to one entry.
    std::vector<std::string> Collapsed() const {
        std::vector<std::string> out;
        // Neighbouring repeats alone are dropped: SprintStart, SprintStart, CrouchStart,
        // SprintStart becomes SprintStart, CrouchStart, SprintStart, so the order of changes
        // survives.
        for (auto& n : names)
            if (out.empty() || out.back() != n) out.push_back(n);
        return out;
    }
    // Works on the raw list, so it also counts the repeats that Collapsed drops.
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
};

class PlayerBehaviourTest : public PlayerFixture {
protected:
    SceneObject* listener() {
        // Made on first use, when the fixture has already set up the scene, and kept so that later
        // calls return the same owner.
        if (!listener_) listener_ = scene->CreateObject("Listener");
        return listener_;
    }
    SceneObject* listener_ = nullptr;
};

TEST_F(PlayerBehaviourTest, WalkAndSprintCoverTheDistancesTheirSpeedsImply) {
    // With false the forward axis alone only walks and sprinting needs the Sprint button. With
    // true, used in other tests here, a full forward axis starts the sprint.
    PlayerBehaviour& p = SpawnPlayer(false);
    Script(R"({ "t": 1.2, "axis": "Vertical", "value": 1 },
              { "t": 3.2, "button": "Sprint", "down": true },
              { "t": 5.2, "axis": "Vertical", "value": 0 },
              { "t": 5.2, "button": "Sprint", "down": false })");
    // The axis is pressed at 1.2 s, so sampling from 1.6 s leaves the start-up out of the measured
    // stretch.
    RunUntil(1.6);
    glm::vec3 a = position();
    RunUntil(2.6);
    glm::vec3 b = position();
    // RunUntil stops at a frame, not at the exact time, so the expected distance uses the clock as
    // it reads now and not a flat second.
    EXPECT_NEAR(b.z - a.z, p.runSpeed * (Time::time() - 1.6f), 0.15f) << "walking at runSpeed";
    EXPECT_NEAR(b.x - a.x, 0, 0.01f);
    EXPECT_FALSE(p.isSprint);
    RunUntil(3.6);
    a = position();
    // Taken with the start position, so that distance and elapsed time cover the same stretch of
    // sprinting.
    double t0 = Time::timeAsDouble();
    RunUntil(4.6);
    b = position();
    EXPECT_TRUE(p.isSprint);
    EXPECT_NEAR(b.z - a.z, p.sprintSpeed * (Time::timeAsDouble() - t0), 0.3f) << "sprinting at sprintSpeed";
    // The axis goes back to 0 at 5.2 s, and by 5.6 s the body must have come to rest.
    RunUntil(5.6);
    a = position();
    RunUntil(6.0);
    EXPECT_NEAR(position().z, a.z, 0.01f) << "the body stops when the axes are released";
    EXPECT_FALSE(p.isSprint);
    EXPECT_NEAR(position().y, 0.9f, 0.05f) << "still standing on the ground";
}

TEST_F(PlayerBehaviourTest, FootstepsKeepTimeWithTheSpeed) {
    PlayerBehaviour& p = SpawnPlayer(false);
    auto* sound = player->GetComponent<CharacterSound>();
    sound->Need_footstepsounds = true;
    // The template's own clips are replaced by exactly three, because the check on the index below
    // counts modulo 3.
    sound->footSteps_SFX.clear();
    for (int i = 0; i < 3; ++i) {
        AssetRef<AudioClip> clip;
        // 64 samples at 22050 Hz last about 3 ms, so one step's sound is over long before the
        // next.
        clip.asset = std::make_shared<AudioClip>("step", 22050, 1, std::vector<float>(64, 0.1f));
        sound->footSteps_SFX.push_back(clip);
    }
    Script(R"({ "t": 1.2, "axis": "Vertical", "value": 1 },
              { "t": 3.5, "button": "Sprint", "down": true })");
    // Times at which a step was taken, seen as a new due time for the next one.
    std::vector<float> steps;
    float due = p.stepNext;
    while (Time::time() < 5.0f) {
        Frames(1);
        // Taking a step pushes the due time forward, so a changed value marks a step. Comparing
        // once per frame is enough, since steps are many frames apart.
        if (p.stepNext != due) steps.push_back(Time::time());
        due = p.stepNext;
    }
    ASSERT_GE(steps.size(), 6u);
    // The index starts at 0 and moves on by one with each step: after 7 steps it is 7 % 3 = 1.
    EXPECT_EQ(sound->stepIndex, static_cast<int>(steps.size()) % 3) << "one clip per step, in turn";
    auto gapAt = [&](float t) {
        // Finds the first gap whose opening step falls at or after t, so a gap that began at the
        // previous speed is skipped. If there is none, the 0 returned below fails the comparison.
        for (std::size_t i = 1; i < steps.size(); ++i)
            if (steps[i - 1] >= t) return steps[i] - steps[i - 1];
        return 0.0f;
    };
    const float slack = 0.04f;  // one frame plus one physics step
    EXPECT_NEAR(gapAt(1.3f), 0.7f, slack) << "walking";
    // The interval shrinks as the speed grows: a sprint at twice the walking speed would halve 0.7
    // s to 0.35 s.
    EXPECT_NEAR(gapAt(3.7f), 0.7f / (p.sprintSpeed / p.runSpeed), slack) << "sprinting";
}

TEST_F(PlayerBehaviourTest, DiagonalInputIsFasterBySquareRootOfTwo) {
    PlayerBehaviour& p = SpawnPlayer(false);
    // Both axes at 1 give an input vector (1, 1) of length 1.414. It is not normalised, so the
    // speed rises by that factor.
    Script(R"({ "t": 1.2, "axis": "Vertical", "value": 1 }, { "t": 1.2, "axis": "Horizontal", "value": 1 })");
    RunUntil(1.6);
    glm::vec3 a = position();
    double t0 = Time::timeAsDouble();
    RunUntil(2.6);
    glm::vec3 d = position() - a;
    // Height is left out, so any settling on the ground does not count as speed.
    float speed = glm::length(glm::vec2(d.x, d.z)) / static_cast<float>(Time::timeAsDouble() - t0);
    EXPECT_NEAR(speed, p.runSpeed * std::sqrt(2.0f), 0.15f);
}

TEST_F(PlayerBehaviourTest, JumpLeavesTheGroundAndLandsAgain) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Script(R"({ "t": 1.5, "button": "Jump", "down": true }, { "t": 1.6, "button": "Jump", "down": false })");
    RunUntil(1.4);
    ASSERT_TRUE(p.isGrounded);
    ASSERT_TRUE(p.hit.collider);
    EXPECT_EQ(p.hit.collider->gameObject().name, "Ground") << "the ground ray sees the floor, not the player";
    // The distance is checked as well as the name, so a ray that starts elsewhere or ends on a
    // nearer surface shows up.
    EXPECT_NEAR(p.hit.distance, 0.6f, 0.02f);
    float startY = position().y, peak = startY;
    bool wasAirborne = false;
    while (Time::time() < 3.5f) {
        Frames(1);
        // The highest point is tracked frame by frame, because the jump is over by the time the
        // loop ends and the final height says nothing about it.
        peak = std::max(peak, position().y);
        wasAirborne |= !p.isGrounded;
    }
    EXPECT_TRUE(wasAirborne);
    EXPECT_GT(peak - startY, 0.4f);
    EXPECT_TRUE(p.isGrounded);
    EXPECT_NEAR(position().y, startY, 0.05f);
    // Not grounded: a jump in mid-air is refused.
    p.isGrounded = false;
    // The body is in fact standing on the floor. Since the flag was cleared by hand, the refusal
    // must come from the flag and not from a lack of ground.
    p.Jump();
    Frames(5);
    EXPECT_NEAR(position().y, startY, 0.05f);
}

TEST_F(PlayerBehaviourTest, CrouchShrinksTheCapsuleSlowsAndStandsUpAgain) {
    PlayerBehaviour& p = SpawnPlayer(false);
    auto* capsule = player->GetComponent<CapsuleCollider>();
    // Read before the crouch, since the capsule's own height is overwritten and this is the value
    // it has to return to.
    const float standing = capsule->height;
    Script(R"({ "t": 1.5, "button": "Crouch", "down": true }, { "t": 1.6, "button": "Crouch", "down": false },
              { "t": 2.0, "axis": "Vertical", "value": 1 },
              { "t": 3.5, "button": "Crouch", "down": true }, { "t": 3.6, "button": "Crouch", "down": false })");
    RunUntil(1.9);
    EXPECT_TRUE(p.isCrouch);
    EXPECT_FLOAT_EQ(capsule->height, 0);
    // While crouched, the standing height is kept in currentHeight, so standing up can put it back
    // into the capsule.
    EXPECT_FLOAT_EQ(p.currentHeight, standing);
    EXPECT_LT(position().y, 0.6f) << "the body sinks with the shorter capsule";
    // The multiplier applies to runSpeed, so dividing by it makes the result come out as
    // crouchWalkSpeed: with 4 and 2 the factor is 0.5, and 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(p.speedMultiplier, p.crouchWalkSpeed / p.runSpeed);
    RunUntil(2.4);
    glm::vec3 a = position();
    double t0 = Time::timeAsDouble();
    RunUntil(3.4);
    EXPECT_NEAR(position().z - a.z, p.crouchWalkSpeed * (Time::timeAsDouble() - t0), 0.1f);
    EXPECT_TRUE(p.isGrounded) << "the ground ray reaches the floor from a crouch";
    // The second press at 3.5 s is two seconds after the first, well outside the 0.5 s cool-down,
    // so it is accepted.
    RunUntil(4.2);
    EXPECT_FALSE(p.isCrouch);
    EXPECT_FLOAT_EQ(capsule->height, standing);
    EXPECT_FLOAT_EQ(p.speedMultiplier, 1);
    EXPECT_NEAR(position().y, 0.9f, 0.05f);
}

TEST_F(PlayerBehaviourTest, NotificationsFollowSprintCrouchAndAimInOrder) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Recorder rec;
    rec.Attach(p, listener());
    // Sprint by the forward axis; a crouch stops it; sprinting stands up only once the crouch cool-down
    // has passed; an aim-in stops sprint and blocks it until the aim-out.
    Script(R"({ "t": 1.2, "axis": "Vertical", "value": 1 },
              { "t": 1.6, "button": "Crouch", "down": true }, { "t": 1.7, "button": "Crouch", "down": false },
              { "t": 2.5, "button": "Zoom", "down": true }, { "t": 2.6, "button": "Zoom", "down": false },
              { "t": 3.2, "button": "Zoom", "down": true }, { "t": 3.3, "button": "Zoom", "down": false },
              { "t": 3.6, "axis": "Vertical", "value": 0 })");
    // The crouch at 1.6 s starts a cool-down that lasts until 2.1 s. At 1.9 s sprinting has
    // resumed, but it cannot make the player stand up yet.
    RunUntil(1.9);
    EXPECT_TRUE(p.isCrouch) << "inside the crouch cool-down the player sprints crouched";
    EXPECT_TRUE(p.isSprint);
    RunUntil(4.0);
    // The sprint begins at 1.2 s. The crouch at 1.6 s announces itself before it stops the sprint,
    // which then resumes crouched. Once the cool-down is over, a sprint step raises CrouchStop and
    // the sprint goes on. The aim at 2.5 s also announces itself before the sprint stop, and
    // sprinting returns only after the aim-out at 3.2 s, until the axis drops at 3.6 s.
    EXPECT_EQ(rec.Collapsed(), (std::vector<std::string>{"SprintStart", "CrouchStart", "SprintStop", "SprintStart",
                                                         "CrouchStop", "SprintStart", "AimStart", "SprintStop",
                                                         "AimStop", "SprintStart", "SprintStop"}));
    EXPECT_GT(rec.Count("SprintStart"), 10) << "sprint start repeats on every physics step";
    EXPECT_FALSE(p.isCrouch);
    EXPECT_FALSE(p.isAiming);
}

TEST_F(PlayerBehaviourTest, DeathRaisesReleaseAimStopSprintStopAndShowsTheDeadView) {
    PlayerBehaviour& p = SpawnPlayer(true);
    auto* cameraObject = scene->CreateObject("Camera");
    p.SetCamera(cameraObject->AddComponent<CameraBehaviour>());
    auto* arm = scene->CreateObject("Arm", &player->transform());
    // One arm is registered so that its scale can be watched: death brings it to 1 and revival to
    // 0.
    player->GetComponent<CharacterIK>()->arms = {Ref<Transform>(&arm->transform())};
    Frames(2);
    p.isAiming = true;
    Recorder rec;
    rec.Attach(p, listener());
    auto* damage = player->GetComponent<CharacterDamage>();
    // The death is staged by setting the flag and raising the event directly, so no damage has to
    // be dealt. The handlers run inside Invoke, which is why the results are checked without a
    // frame in between.
    damage->isDead = true;
    damage->OnRagdollDeadEvent.Invoke();
    // AimStop and SprintStop are raised together with the fire release, although the player was
    // never sprinting here, so listeners must cope with a stop that had no start.
    EXPECT_EQ(rec.names, (std::vector<std::string>{"FireRelease", "AimStop", "SprintStop"}));
    EXPECT_TRUE(p.isAiming) << "the flags are left as they are";
    EXPECT_TRUE(p.physicalCamera->gameObject().activeSelf());
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_EQ(arm->transform().localScale(), glm::vec3(1));
    auto* body = player->transform().Find("Model/Body")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_TRUE(body->enabled()) << "the full body shows at death";

    // Revival has to undo each part of the death view: the body is hidden, the cameras swap back,
    // the arms shrink again, and the damage component is alive at full health.
    p.OnPlayerRevive();
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(p.physicalCamera->gameObject().activeSelf());
    EXPECT_TRUE(cameraObject->activeSelf());
    EXPECT_EQ(arm->transform().localScale(), glm::vec3(0));
    EXPECT_FALSE(damage->isDead);
    EXPECT_EQ(damage->health, damage->maxHealth);
}

TEST_F(PlayerBehaviourTest, RefusedActionsChangeNothing) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Recorder rec;
    rec.Attach(p, listener());
    RunUntil(1.5);

    // Both calls happen at the same moment, with no frame between them, so the clock cannot have
    // moved past the cool-down.
    p.OnPlayerCrouch();
    p.OnPlayerCrouch();  // inside the 0.5 s cool-down
    EXPECT_TRUE(p.isCrouch);
    EXPECT_EQ(rec.Count("CrouchStart") + rec.Count("CrouchStop"), 1);

    p.OnAim(0.5f);
    p.OnAim(0.5f);  // inside the aim rate of the aim-in
    EXPECT_TRUE(p.isAiming);
    // Starts and stops are added up, so a second call that toggled the aim back would be caught as
    // well as a repeated start.
    EXPECT_EQ(rec.Count("AimStart") + rec.Count("AimStop"), 1);
    EXPECT_FLOAT_EQ(p.speedMultiplier, 1) << "aiming from a crouch drops the crouched speed";
    // Aiming changes the speed but not the stance, so stance and multiplier are not tied to each
    // other and must be checked separately.
    EXPECT_TRUE(p.isCrouch);

    p.OnPlayerSprintStart();  // refused while aiming
    EXPECT_FALSE(p.isSprint);
    EXPECT_EQ(rec.Count("SprintStart"), 0);

    // The aim-in at about 1.5 s with a rate of 0.5 blocks further aim calls until about 2.0 s. At
    // 2.1 s the first call is accepted and ends the aim.
    RunUntil(2.1);
    p.OnAim(0.5f);
    p.OnAim(0.5f);  // an aim-out arms no cool-down: aiming in again right away is allowed
    EXPECT_TRUE(p.isAiming);
    // The second start proves that the pair above really went out and in again. The flag alone
    // would look the same if both calls had been refused.
    EXPECT_EQ(rec.Count("AimStart"), 2);
}

TEST_F(PlayerBehaviourTest, HaltedControlIgnoresButtonsButStillMoves) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Recorder rec;
    rec.Attach(p, listener());
    RunUntil(1.2);
    // The halt raises SprintStop even though no sprint is running, which accounts for the single
    // entry expected below.
    p.HaltPlayerControl();
    Script(R"({ "t": 1.3, "axis": "Vertical", "value": 0.5 },
              { "t": 1.3, "button": "Fire", "down": true }, { "t": 1.4, "button": "Jump", "down": true })");
    float startY = position().y;
    RunUntil(2.3);
    EXPECT_EQ(rec.names, std::vector<std::string>{"SprintStop"}) << "only the halt's own sprint stop; no button acts";
    // Half an axis still moves the body, so halting control blocks the buttons and the sprint but
    // not walking.
    EXPECT_GT(position().z, 0.8f) << "movement continues";
    EXPECT_NEAR(position().y, startY, 0.05f) << "no jump";
    EXPECT_FLOAT_EQ(input().vertical, 0.5f) << "the axes are still read";

    auto* model = player->transform().Find("Model")->gameObject().GetComponent<Animator>();
    EXPECT_FLOAT_EQ(model->GetFloat("vertical"), 0.5f);
    // Movement has its own switch, separate from control. Here it is turned off while the axis is
    // still held at 0.5.
    p.HaltPlayerMovement();
    // The body gets three frames to stop before its position is taken as the reference.
    Frames(3);
    float z = position().z;
    Frames(10);
    EXPECT_NEAR(position().z, z, 0.01f) << "halted movement stops the body";
    EXPECT_FLOAT_EQ(model->GetFloat("vertical"), 0) << "the zero-axis step also resets the animator";
    // Lifted to 3, the body has about 2.1 to fall to its standing height of 0.9. At normal gravity
    // that takes roughly 0.65 s, well inside the 1.5 s wait.
    player->GetComponent<Rigidbody>()->SetPosition({0, 3, z});
    RunUntil(Time::time() + 1.5f);
    EXPECT_NEAR(position().y, 0.9f, 0.05f) << "a halted player still falls";
}

TEST_F(PlayerBehaviourTest, SwitchControlsFollowsAimAndSprint) {
    auto* gmObject = scene->CreateObject("Gameplay");
    auto* gm = gmObject->AddComponent<GameplayManager>();
    PlayerBehaviour& p = SpawnPlayer(true);
    RunUntil(1.5);
    p.OnPlayerSprintStart();
    // SwitchControls acts as a lock: while it is true, the manager refuses to change weapons.
    EXPECT_TRUE(gm->SwitchControls);
    // Set by hand so that a refused switch leaves a known value behind.
    gm->SelectedWeapon = 0;
    gm->SelectPlayerSecondaryWeapon();
    EXPECT_EQ(gm->SelectedWeapon, 0) << "no weapon switch while sprinting";
    p.OnPlayerSprintStop();
    EXPECT_FALSE(gm->SwitchControls);
    p.OnAim(0.5f);
    EXPECT_TRUE(gm->SwitchControls);
    p.OnPlayerCrouch();  // a crouch stops sprint, which must not end the aim's lock
    EXPECT_TRUE(gm->SwitchControls);
    gm->SelectPlayerSecondaryWeapon();
    EXPECT_EQ(gm->SelectedWeapon, 0) << "no weapon switch while aiming";
    // The aim was the last reason for the lock, so ending it must release the switch again.
    p.OnAimOut();
    EXPECT_FALSE(gm->SwitchControls);
}

TEST_F(PlayerBehaviourTest, ScriptedRouteWalksPointsAndRoutesThenStops) {
    auto* root = scene->CreateObject("Route");
    auto* routeA = scene->CreateObject("A", &root->transform());
    // The root's children are routes and their children are the points: A has A0 and A1, B has B0.
    scene->CreateObject("A0", &routeA->transform());
    scene->CreateObject("A1", &routeA->transform());
    auto* routeB = scene->CreateObject("B", &root->transform());
    scene->CreateObject("B0", &routeB->transform());
    PlayerBehaviour& p = SpawnPlayer(true);
    p.rootWaypoint = &root->transform();
    p.Initialize(&root->transform());
    Recorder rec;
    rec.Attach(p, listener());
    // Control is taken away first, so that finding it allowed at the end of route A shows the
    // route's stop gave it back.
    p.HaltPlayerControl();

    p.MoveToNextPoint();
    EXPECT_EQ(p.state, PlayerBehaviour::Move);
    EXPECT_EQ(p.target->gameObject().name, "A0");
    // Called directly in place of walking to the point, so the test follows the order of points
    // without depending on movement.
    p.OnCloserToPoint();
    EXPECT_EQ(p.target->gameObject().name, "A1");
    p.OnCloserToPoint();  // end of route A
    EXPECT_EQ(p.state, PlayerBehaviour::Idle);
    EXPECT_FALSE(p.target);
    EXPECT_TRUE(p.allowPlayerControl) << "the route stop gives control back";
    // The end of route A already selects B, but the player stays idle until MoveToNextPoint is
    // called again. Routes therefore do not run into each other.
    EXPECT_EQ(p.currentWaypoint->gameObject().name, "B");
    p.MoveToNextPoint();
    EXPECT_EQ(p.target->gameObject().name, "B0");
    p.OnCloserToPoint();  // end of the last route
    // Clears what the two routes raised, so the list holds just the result of the call past the
    // end.
    rec.names.clear();
    p.MoveToNextPoint();
    EXPECT_EQ(rec.names, std::vector<std::string>{"Start"}) << "past the last route only the start is raised";
    EXPECT_EQ(p.state, PlayerBehaviour::Idle);
}

TEST_F(PlayerBehaviourTest, MoveWithoutRouteRaisesOnlyTheStartEvents) {
    auto* hubObject = scene->CreateObject("Hub");
    auto* hub = hubObject->AddComponent<SharedEventManager>();
    int moves = 0;
    hub->OnPlayerMove.AddListener([&] { ++moves; });
    PlayerBehaviour& p = SpawnPlayer(true);
    EXPECT_EQ(hub->playerBehaviourComponent.get(), &p) << "the player registers with the hub";
    Recorder rec;
    rec.Attach(p, listener());
    p.MoveToNextPoint();
    EXPECT_EQ(rec.names, std::vector<std::string>{"Start"});
    // The hub is told of a move although the player raised no Move of its own. Hub listeners
    // therefore cannot take this event as proof that the player is walking.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(p.state, PlayerBehaviour::Idle);
}

TEST_F(PlayerBehaviourTest, FocusTurnsTheBodyTowardTheTargetAndPitchesTheView) {
    auto* target = scene->CreateObject("Target");
    // The target lies along +x while the player starts facing +z, so the body has to turn a
    // quarter circle. The height of 5 would tilt the body if it were not ignored.
    target->transform().SetPosition({10, 5, 0});
    PlayerBehaviour& p = SpawnPlayer(true);
    Frames(2);
    // The view starts away from its final pitch, so the 5 degrees found below must come from the
    // focus.
    p.playerViewPivot->SetLocalEulerAngles({-20, 0, 0});
    p.OnPlayerFocus(&target->transform(), 0.5f);
    RunUntil(Time::time() + 1.2f);
    glm::vec3 forward = player->transform().forward();
    EXPECT_NEAR(forward.x, 1, 0.02f);
    EXPECT_NEAR(forward.y, 0, 0.02f) << "yaw only: the target's height is ignored";
    glm::vec3 e = p.playerViewPivot->localEulerAngles();
    // The pitch ends at a fixed 5 degrees. The slope to a target 10 away and 5 high would be
    // around 20, so the view is not aimed at the target's height.
    EXPECT_NEAR(e.x, 5, 0.1f);
    EXPECT_NEAR(e.y, 0, 0.1f);
}

TEST_F(PlayerBehaviourTest, SpeedOverridesAndConfiguration) {
    PlayerBehaviour& p = SpawnPlayer(true);
    // The speeds are changed through the interface and read back from the player, which shows that
    // both reach the same values.
    IPlayerStat* stat = player->GetComponent<IPlayerStat>();
    ASSERT_NE(stat, nullptr);
    stat->SetPlayerSpeed(2, 7);
    EXPECT_FLOAT_EQ(p.runSpeed, 2);
    EXPECT_FLOAT_EQ(p.sprintSpeed, 7);
    p.SetPlayerImmortality(true);
    p.SetPlayerBulletProof(true);
    auto* damage = player->GetComponent<CharacterDamage>();
    EXPECT_TRUE(damage->isImmortal);
    EXPECT_TRUE(damage->isBulletProof);
    // A level with a walking speed of 0 must not make the sprint ratio infinite.
    stat->SetPlayerSpeed(0, 5);
    // Starting the sprint is what works out sprintSpeed / runSpeed, here 5 / 0. An infinite factor
    // multiplied by a walking speed of 0 would give NaN, and from there it could spread into the
    // velocity.
    p.OnPlayerSprintStart();
    EXPECT_TRUE(std::isfinite(p.speedMultiplier));
}

}  // namespace
