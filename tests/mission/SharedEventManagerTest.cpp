/*
 * Checks that the event hub passes set-up calls, weapon choices and ally orders on to the player
 * and allies known to it, and that it drops them when there is no one to take them. The hub is
 * created before any player or ally, because those announce themselves through the static Instance
 * as they are built. Forwarded calls are checked on the receiving components, while the hub's own
 * weapon events are counted by listeners.
 */
#include <gtest/gtest.h>

#include "damage/CharacterDamage.h"
#include "mission/SharedEventManager.h"
#include "npc/AllyBehavior.h"
#include "npc/PlayerAllyController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/PlayerAttack.h"
#include "player/PlayerBehaviour.h"
#include "support/EngineFixture.h"

namespace {
class SharedEventManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        hub = scene->CreateObject("Events")->AddComponent<SharedEventManager>();
        hub->OnPlayerPrimaryWeapon.AddListener([this] { ++primaryEvents; });
        hub->OnPlayerSecondaryWeapon.AddListener([this] { ++secondaryEvents; });
    }

    // A player carrying what the hub forwards to; `registered` says whether it announces itself.
    SceneObject* Player(bool registered = true) {
        // With no Instance to find, the player behaviour cannot announce itself while it is being
        // built.
        if (!registered) SharedEventManager::Instance = nullptr;
        // The four components join in one batch, and Instance is put back after the batch ends, so
        // start-up code that runs at its end still finds no hub in the unregistered case.
        SceneManager::BeginBatch();
        SceneObject* p = scene->CreateObject("Player");
        damage = p->AddComponent<CharacterDamage>();
        attack = p->AddComponent<PlayerAttack>();
        allies = p->AddComponent<PlayerAllyController>();
        behaviour = p->AddComponent<PlayerBehaviour>();
        SceneManager::EndBatch();
        SharedEventManager::Instance = hub;
        // The hub is given the player object in both cases; what an unregistered player lacks is
        // the behaviour reference that the hub's set-up calls depend on.
        hub->SetPlayer(p, true);
        return p;
    }
    // Creating an ally makes it the hub's current one, so the order of these calls decides who
    // receives ally death and revive.
    AllyBehavior* Ally(const char* name) {
        auto* a = scene->CreateObject(name)->AddComponent<AllyBehavior>();
        return a;
    }

    Scene* scene = nullptr;
    SharedEventManager* hub = nullptr;
    CharacterDamage* damage = nullptr;
    PlayerAttack* attack = nullptr;
    PlayerAllyController* allies = nullptr;
    PlayerBehaviour* behaviour = nullptr;
    int primaryEvents = 0, secondaryEvents = 0;
};

TEST_F(SharedEventManagerTest, ThePlayerRegistersAndReceivesItsSetUp) {
    Player();
    EXPECT_EQ(hub->playerBehaviourComponent.get(), behaviour);
    hub->SetPlayerImmortality(true);
    hub->SetPlayerBulletProof(true);
    EXPECT_TRUE(damage->isImmortal);
    EXPECT_TRUE(damage->isBulletProof);
    hub->SetPlayerAutoFire(true);
    EXPECT_TRUE(attack->autoFire);
    // Auto fire was just switched on, so a toggle has to turn it off.
    hub->ToggleAutoFire();
    EXPECT_FALSE(attack->autoFire);
    hub->SetPlayerWeaponType(2, 0);
    EXPECT_EQ(attack->primaryWeaponType, 2);
}

TEST_F(SharedEventManagerTest, SetUpBeforeThePlayerRegisteredDoesNothing) {
    Player(false);
    // Guards the premise: if the player had registered after all, the checks below would prove
    // nothing.
    ASSERT_FALSE(hub->playerBehaviourComponent);
    hub->SetPlayerImmortality(true);
    hub->SetPlayerBulletProof(true);
    // Nothing is read back for the overlay; the call just has to return without a registered
    // player.
    hub->EnableBloodOverlay(true);
    EXPECT_FALSE(damage->isImmortal);
    EXPECT_FALSE(damage->isBulletProof);
}

TEST_F(SharedEventManagerTest, WeaponSelectionNeedsPlayerControlAndThenRaisesItsEvent) {
    Player();
    behaviour->allowPlayerControl = false;
    hub->SelectPlayerPrimaryWeapon();
    hub->SelectPlayerSecondaryWeapon();
    // Both counters start at zero and can only rise, so a zero sum means neither event fired.
    EXPECT_EQ(primaryEvents + secondaryEvents, 0);
    behaviour->allowPlayerControl = true;
    hub->SelectPlayerSecondaryWeapon();
    hub->SelectPlayerPrimaryWeapon();
    EXPECT_EQ(primaryEvents, 1);
    EXPECT_EQ(secondaryEvents, 1);
}

TEST_F(SharedEventManagerTest, AllyDeathAndReviveReachOnlyTheAllyThatRegisteredLast) {
    AllyBehavior* first = Ally("Ally1");
    AllyBehavior* second = Ally("Ally2");
    std::vector<std::string> lines;
    // The log writes into this local vector, so capture must stop before the vector goes out of
    // scope; stopping right after the call also keeps later lines out of the comparison.
    Log::SetCapture(&lines);
    hub->Onallydead();
    Log::SetCapture(nullptr);
    EXPECT_EQ(second->state, AllyBehavior::State::dead);
    // The earlier ally keeps its state, because the later registration replaced it.
    EXPECT_EQ(first->state, AllyBehavior::State::Idle);
    EXPECT_EQ(lines, std::vector<std::string>{"info: ally dead working here"});
    hub->OnallyRevive();
    EXPECT_EQ(second->state, AllyBehavior::State::Idle);
}

TEST_F(SharedEventManagerTest, AlliesAreHandedToThePlayersControllerAndCommandedThroughIt) {
    Player();
    AllyBehavior* ally = Ally("Ally1");
    hub->SetPlayerAlly(&ally->gameObject());
    ASSERT_EQ(allies->allyList.size(), 1u);
    SceneObject* marker = scene->CreateObject("Marker");
    SceneObject* eye = scene->CreateObject("Eye");
    eye->transform().SetPosition({3, 10, 4});
    // From (3, 10, 4) the view ray runs straight down and would meet the floor at (3, 0, 4), the
    // point expected below.
    eye->transform().SetEulerAngles({90, 0, 0});  // looking straight down
    hub->mainCamera = eye->AddComponent<Camera>();

    // The first argument is the command (1 defend, 2 attack) and the second is the ally's index.
    // With no ground the ray hits nothing, so the ally gets no order and the marker is hidden.
    hub->SelectCommandAlly(1, 0, marker);  // nothing below to defend
    EXPECT_EQ(ally->mode, AllyBehavior::Mode::None);
    EXPECT_FALSE(marker->activeSelf());

    SceneObject* ground = scene->CreateObject("Ground");
    ground->tag = "Ground";
    ground->transform().SetLocalScale({20, 1, 20});
    // The slab is 1 thick and centred at -0.5, which puts its top at height 0; it reaches 10 each
    // way, so the ray at x 3, z 4 lands on it.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>();
    hub->SelectCommandAlly(1, 0, marker);
    EXPECT_EQ(ally->mode, AllyBehavior::Mode::Defend);
    EXPECT_NEAR(glm::distance(ally->defendPoint, glm::vec3(3, 0, 4)), 0, 1e-3);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_NEAR(glm::distance(marker->transform().position(), glm::vec3(3, 0, 4)), 0, 1e-3);

    hub->SelectCommandAlly(2, 0, marker);
    EXPECT_EQ(ally->mode, AllyBehavior::Mode::Attack);
    // Attack needs no spot on the ground, so the marker left by the defend order goes away.
    EXPECT_FALSE(marker->activeSelf());
    // The list holds one ally, so index 5 matches none, and the null marker must cause no trouble
    // either. The mode staying at Attack shows that the order did not fall through to ally 0.
    hub->SelectCommandAlly(0, 5, nullptr);  // no such ally: nothing
    EXPECT_EQ(ally->mode, AllyBehavior::Mode::Attack);
}

}  // namespace
