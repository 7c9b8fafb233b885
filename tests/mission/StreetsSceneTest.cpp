// The second mission's scene: the level select's route reaches it, two allies start beside the player
// and fight for the mission, and its interaction spots (the door, the rifle, the bomb site) work by
// the HUD's interact button and by the desktop key.
#include <gtest/gtest.h>

#include "MissionSceneFixture.h"
#include "damage/CharacterDamage.h"
#include "damage/IDamage.h"
#include "mission/CivilianGenerator.h"
#include "mission/Level.h"
#include "npc/CivilianBehavior.h"
#include "npc/AllyBehavior.h"
#include "npc/EnemyBehavior.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Ui.h"
#include "player/PlayerInteraction.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

namespace {
constexpr const char* kInteract = "/HUD/Canvas/InteractButton";

class StreetsSceneTest : public MissionSceneFixture {
protected:
    // The briefing launches the player within 15 s.
    explicit StreetsSceneTest(bool desktop = false)
        : MissionSceneFixture({"Streets", LevelselectionManager::LevelOfScene("Streets"), 15, desktop}) {}
    SceneObject* Player() { return gm->mainPlayer.get(); }
    void Teleport(const glm::vec3& p) {
        Player()->transform().SetPosition(p + glm::vec3(0, 0.9f, 0));
        if (auto* body = Player()->GetComponent<Rigidbody>()) body->SetVelocity(glm::vec3(0));
        Frames(3);
    }
    // Lets the level's stages up to `stage` count as done, so a later spot's report is the one due.
    void AtStage(int stage) {
        Level* lv = gm->GetCurrentLevel();
        for (int i = 0; i < stage; ++i) {
            const std::vector<std::string> targets = lv->miniObjectives[static_cast<std::size_t>(i)].targets;
            for (const std::string& t : targets) gm->MiniObjectiveAcheived(t);
        }
        ASSERT_EQ(lv->objectivesIndex, stage);
    }
    int LastStage() { return static_cast<int>(gm->GetCurrentLevel()->miniObjectives.size()) - 1; }
    AllyBehavior* Ally(int i) {
        SceneObject* a = (i == 0 ? gm->ally1 : gm->ally2).get();
        return a ? a->GetComponent<AllyBehavior>() : nullptr;
    }
};

class StreetsDesktopTest : public StreetsSceneTest {
protected:
    StreetsDesktopTest() : StreetsSceneTest(true) {}
};

TEST_F(StreetsSceneTest, TheLevelSelectReachesItAndTwoFollowingAlliesStartBesideThePlayer) {
    EXPECT_TRUE(LevelselectionManager::IsBuilt(2));
    EXPECT_EQ(LevelselectionManager::SceneOf(2), "Streets");
    EXPECT_EQ(LevelselectionManager::LevelOfScene("Streets"), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AllyBehavior* a = Ally(i);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->gameObject().tag, "kiesha");
        EXPECT_EQ(a->mode, AllyBehavior::Mode::Follow);
        EXPECT_TRUE(a->playerTransform);
        EXPECT_LT(glm::distance(a->transform().position(), Player()->transform().position()), 4.f);
    }
    EXPECT_TRUE(Shown("/HUD/Canvas/AllyCommands/Ally1"));
    EXPECT_TRUE(Shown("/HUD/Canvas/AllyCommands/Ally2"));
    // The HUD's command buttons: pick the second ally, order it to attack, then to follow again.
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/AllyCommands/Ally2"));
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/AllyCommands/Ally2/Commands/Attack"));
    EXPECT_EQ(Ally(1)->mode, AllyBehavior::Mode::Attack);
    EXPECT_EQ(Ally(0)->mode, AllyBehavior::Mode::Follow);
    EXPECT_FALSE(Shown("/HUD/Canvas/AllyCommands/Ally2/Commands")) << "the command row closes";
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/AllyCommands/Ally2"));
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/AllyCommands/Ally2/Commands/Follow"));
    EXPECT_EQ(Ally(1)->mode, AllyBehavior::Mode::Follow);
}

TEST_F(StreetsSceneTest, AnAllysDeathFailsTheMissionAndTheReviveRaisesTheOneThatFell) {
    // The first one: the hub's calls used to reach only the ally registered last.
    AllyBehavior* fallen = Ally(0);
    AllyBehavior* other = Ally(1);
    auto* health = fallen->GetComponent<CharacterDamage>();
    health->OnHit(health->health + 1, fallen->transform().position(), glm::vec3(0, 0, 1), nullptr, nullptr);
    Frames(2);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(gm->levelFailed);
    EXPECT_EQ(fallen->state, AllyBehavior::State::dead);
    EXPECT_NE(other->state, AllyBehavior::State::dead) << "the other ally fights on";
    Run(2.5);
    EXPECT_TRUE(Shown("/HUD/Panels/PlayerDeath")) << "the death panel after two seconds";
    EXPECT_FALSE(Shown("/HUD/Panels/PlayerDeath/Revive")) << "the player stands";
    ASSERT_TRUE(Ui::Click("/HUD/Panels/PlayerDeath/ReviveAlly"));
    Frames(2);
    EXPECT_FALSE(Shown("/HUD/Panels/PlayerDeath"));
    EXPECT_FALSE(gm->levelFailed);
    EXPECT_FALSE(health->isDead);
    EXPECT_EQ(health->health, health->maxHealth);
    EXPECT_EQ(fallen->state, AllyBehavior::State::Idle);
}

// The level has fuel drums: the barrel prompt comes up as the player takes control and goes with the
// first drum that blows.
TEST_F(StreetsSceneTest, TheBarrelPromptShowsUntilTheFirstBarrelBlows) {
    constexpr const char* kPrompt = "/HUD/Canvas/Help/Barrel";
    EXPECT_TRUE(Shown(kPrompt));
    SceneObject* barrel = At("/Street/Barrel2");
    ASSERT_TRUE(barrel);
    barrel->GetComponent<IDamage>()->OnHit(1000);
    Frames(2);
    EXPECT_FALSE(At("/Street/Barrel2"));
    EXPECT_FALSE(Shown(kPrompt));
}

// The waves: each stage ends only when every group of it is down, those that come on a timer, off the
// truck behind the barricade and in the last stand's pulses too; only then does the next spot open.
TEST_F(StreetsSceneTest, EveryGroupOfAStageMustFallBeforeTheNextSpotOpens) {
    auto living = [] {
        std::vector<CharacterDamage*> out;
        for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>())
            if (auto* h = e->GetComponent<CharacterDamage>(); h && !h->isDead) out.push_back(h);
        return out;
    };
    // Until the group is out (the allies may already be shooting at it).
    auto waitFor = [&](std::size_t n) {
        for (double t = 0; t < 60 && living().size() < n; t += 0.25) Run(0.25);
        return living().size() >= n;
    };
    for (AllyBehavior* a : {Ally(0), Ally(1)}) a->GetComponent<CharacterDamage>()->isImmortal = true;
    Level* lv = gm->GetCurrentLevel();
    struct Step {
        const char* what;
        float z;
        std::size_t living;
        int stage;
        const char* opens;  // the spot or volume shown once the stage is over, or null
    } steps[] = {
        {"the first wave at the cars", -34, 6, 0, nullptr},
        {"the group out of the alley, on its timer", -30, 3, 1, "/Doors/Door/Spot"},
        {"the wave beyond the barricade", 24, 6, 3, nullptr},
        {"the squad off the truck behind", 30, 4, 4, "/Triggers/TruckZone"},
        {"the last stand's first pulse", 46, 4, 4, nullptr},
        {"its second", 46, 4, 4, nullptr},
        {"its third", 46, 5, 4, nullptr},
        {"its fourth", 46, 5, 5, "/Spots/Bomb"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.z > 0 && lv->objectivesIndex == 1) {
            // The door and the rifle, as their spots report them; the rifle arms the wave beyond.
            gm->MiniObjectiveAcheived("door");
            gm->MiniObjectiveAcheived("weapon");
            At("/Waves/Wave2")->SetActive(true);
        }
        Teleport({0, 0, step.z});
        ASSERT_TRUE(waitFor(step.living)) << living().size() << " standing";
        EXPECT_EQ(living().size(), step.living);
        if (step.opens) {
            EXPECT_FALSE(Shown(step.opens)) << "before";
        }
        for (CharacterDamage* h : living()) h->OnHit(1000, h->transform().position(), glm::vec3(0, 0, 1), nullptr, nullptr);
        Run(2);
        EXPECT_EQ(lv->objectivesIndex, step.stage);
        if (step.opens) {
            EXPECT_TRUE(Shown(step.opens)) << step.opens;
        }
    }
}

// The door: the button shows only in its spot; a tap kicks it open, the stage counts, the spot goes.
TEST_F(StreetsSceneTest, TheInteractButtonShowsOnlyInASpotAndATapKicksTheDoorOpen) {
    AtStage(1);
    SceneObject* spot = At("/Doors/Door/Spot");
    ASSERT_TRUE(spot);
    EXPECT_FALSE(spot->activeSelf()) << "closed until the first wave is over";
    spot->SetActive(true);
    EXPECT_FALSE(Shown(kInteract));
    Teleport({6.4f, 0, 7});
    EXPECT_TRUE(Shown(kInteract));
    Teleport({3, 0, 7});
    EXPECT_FALSE(Shown(kInteract)) << "walking out hides it";
    Teleport({6.4f, 0, 7});
    ASSERT_TRUE(Ui::Click(kInteract));
    EXPECT_FALSE(Shown(kInteract));
    RunRealtime(0.5);
    EXPECT_TRUE(At("/Doors/Door/Panel")->activeSelf()) << "the smash comes 0.7 s after the tap";
    RunRealtime(0.4);
    EXPECT_FALSE(At("/Doors/Door/Panel")->activeSelf());
    EXPECT_TRUE(At("/Doors/Door/Broken")->activeSelf());
    EXPECT_TRUE(At("/Spots/Rifle")->activeSelf());
    EXPECT_FALSE(At("/Doors/Door/Spot")) << "a used spot removes itself";
    EXPECT_EQ(gm->GetCurrentLevel()->objectivesIndex, 2);
}

// The rifle by the desktop key: the primary weapon becomes the one offered. Leaving the spot first
// does not forget it.
TEST_F(StreetsDesktopTest, TheKeyPicksUpTheRifleAfterWalkingOutOfItsSpot) {
    AtStage(2);
    At("/Spots/Rifle")->SetActive(true);
    auto* inventory = Player()->GetComponent<CharacterInventory>();
    WeaponBehavior* before = inventory->primaryWeapon.get();
    Teleport({13, 0, 7});
    EXPECT_TRUE(Shown(kInteract));
    Teleport({11, 0, 3});
    Input::FeedKey(KeyCode::E, true);
    Frames(1);
    Input::FeedKey(KeyCode::E, false);
    Frames(3);
    WeaponBehavior* after = inventory->primaryWeapon.get();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_NE(after->gameObject().name.find("Rifle3"), std::string::npos) << after->gameObject().name;
    EXPECT_EQ(inventory->GetSelectedWeapon(), after) << "held at once";
    EXPECT_FALSE(At("/Spots/Rifle")) << "the player side removes the pick-up";
    EXPECT_EQ(gm->GetCurrentLevel()->objectivesIndex, 3);
    EXPECT_TRUE(At("/Waves/Wave2")->activeSelf()) << "the second wave's volume is armed";
}

// The bomb: 3.5 s of real time from the tap to the charge on the truck, the hands rig gone 3.5 s of
// game time after the tap; the last stage wins the mission.
TEST_F(StreetsSceneTest, PlantingTheBombTakesThreeAndAHalfSecondsAndWins) {
    AtStage(LastStage());
    At("/Spots/Bomb")->SetActive(true);
    Teleport({0, 0, 51.6f});
    ASSERT_TRUE(Ui::Click(kInteract));
    auto* inventory = Player()->GetComponent<CharacterInventory>();
    EXPECT_TRUE(inventory->currentInteractionHandRig) << "the hands rig shows";
    EXPECT_FALSE(Shown("/Spots/Bomb/Marker"));
    RunRealtime(3.3);
    EXPECT_FALSE(At("/Spots/Charge")->activeSelf());
    EXPECT_FALSE(gm->levelCompleted);
    RunRealtime(0.3);
    SceneObject* charge = At("/Street/TruckCab/Charge");
    ASSERT_TRUE(charge) << "the charge is fixed to the truck";
    EXPECT_TRUE(charge->activeSelf());
    EXPECT_FALSE(inventory->currentInteractionHandRig);
    EXPECT_TRUE(gm->levelCompleted);
}
// The strollers walk home along the pavements; the pair by the cars appear as the player comes
// up the street and run for their doors when the first wave shows; the hostage stays on its knees.
TEST_F(StreetsSceneTest, PeopleWalkHomeRunFromTheFirstWaveAndTheHostageKneels) {
    auto home = [](SceneObject* person) {
        auto* c = person->GetComponent<CivilianBehavior>();
        Transform* route = c->wayPoint.get();
        return c->state == CivilianBehavior::State::Idle && route && c->currentPoint == route->childCount() - 1 &&
               c->DistanceTo(route->GetChild(c->currentPoint)->position()) < 0.25f;
    };
    const std::vector<SceneObject*> walkers = {At("/Civilians/Walker0"), At("/Civilians/Walker1"), At("/Civilians/Walker2")};
    for (SceneObject* w : walkers) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->GetComponent<CivilianBehavior>()->state, CivilianBehavior::State::Move) << "still on the way";
    }
    Run(15);
    for (SceneObject* w : walkers) EXPECT_TRUE(home(w)) << w->name;
    auto* crowd = At("/Civilians/Crowd")->GetComponent<CivilianGenerator>();
    EXPECT_TRUE(crowd->civilianInstanceList.empty());
    Teleport({0, 0, -42});
    ASSERT_EQ(crowd->civilianInstanceList.size(), 2u);
    std::vector<Ref<SceneObject>> pair = crowd->civilianInstanceList;
    Run(2);
    for (auto& p : pair) EXPECT_EQ(p->GetComponent<CivilianBehavior>()->state, CivilianBehavior::State::Idle);
    Teleport({0, 0, -34});
    EXPECT_TRUE(crowd->civilianInstanceList.empty()) << "told to flee";
    for (auto& p : pair) EXPECT_EQ(p->GetComponent<CivilianBehavior>()->state, CivilianBehavior::State::Move);
    Run(6);
    for (auto& p : pair) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(home(p.get()));
    }
    auto* hostage = At("/Civilians/Hostage")->GetComponent<CivilianBehavior>();
    EXPECT_EQ(hostage->state, CivilianBehavior::State::Hostage);
    EXPECT_LT(hostage->DistanceTo({-6.4f, 0, 56.5f}), 0.01f);
}
}  // namespace
