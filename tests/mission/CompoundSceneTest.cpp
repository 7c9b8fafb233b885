// The first mission's scene file: it loads, its briefing launches the mission by itself, and its trigger
// volumes carry the player through the level's stages to the win.
#include <gtest/gtest.h>

#include "MissionSceneFixture.h"
#include "damage/CharacterDamage.h"
#include "damage/IDamage.h"
#include "data/SingltonClass.h"
#include "mission/Level.h"
#include "npc/EnemyBehavior.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Ui.h"
#include "player/CameraBehaviour.h"
#include "weapons/CharacterInventory.h"

namespace {
class CompoundSceneTest : public MissionSceneFixture {
protected:
    explicit CompoundSceneTest(int level = 1) : MissionSceneFixture({"Compound", level}) {}
    void Teleport(const glm::vec3& p) {
        SceneObject* player = gm->mainPlayer.get();
        ASSERT_TRUE(player);
        player->transform().SetPosition(p);
        if (auto* body = player->GetComponent<Rigidbody>()) body->SetVelocity(glm::vec3(0));
    }
};

class CompoundLevelFiveTest : public CompoundSceneTest {
protected:
    CompoundLevelFiveTest() : CompoundSceneTest(5) {}
};

TEST_F(CompoundSceneTest, TheBriefingLaunchesThePlayerWithinFifteenSeconds) {
    SceneObject* player = gm->mainPlayer.get();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->tag, "Player");
    SceneObject* briefing = SceneManager::FindPath("/HUD/Canvas/Briefing");
    ASSERT_TRUE(briefing);
    Run(1);
    EXPECT_TRUE(briefing->activeSelf());
    EXPECT_FALSE(gm->isPlayerLaunched);
    // The briefing lists the level's secondary objectives from the objectives asset.
    auto label = [](const char* path) { return SceneManager::FindPath(path)->GetComponent<Text>()->text; };
    EXPECT_EQ(label("/HUD/Canvas/Briefing/Episode"), "EPISODE  1");
    EXPECT_EQ(label("/HUD/Canvas/Briefing/Objectives/Objective1"), "Kill 3 enemies with head shots");
    EXPECT_EQ(gm->GetCurrentLevel()->missionObjectives[0].objectiveType, "Headshot");
    Run(14);
    EXPECT_TRUE(gm->isPlayerLaunched);
    EXPECT_FALSE(briefing->activeSelf());
    // Standing on the ground at the start point, not fallen through it.
    glm::vec3 at = player->transform().position();
    EXPECT_NEAR(at.x, 0, 0.2);
    EXPECT_NEAR(at.z, -34, 0.2);
    EXPECT_GT(at.y, 0.5);
    EXPECT_LT(at.y, 1.3);
}

namespace {
std::vector<CharacterDamage*> Living() {
    std::vector<CharacterDamage*> out;
    for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>())
        if (auto* health = e->GetComponent<CharacterDamage>(); health && !health->isDead) out.push_back(health);
    return out;
}

// Every soldier standing is shot dead where he stands; gives back how many there were.
std::size_t KillTheLiving() {
    const std::vector<CharacterDamage*> living = Living();
    for (CharacterDamage* health : living)
        health->OnHit(1000, health->transform().position(), glm::vec3(0, 0, 1), nullptr, nullptr);
    return living.size();
}

// Runs the mission until `n` soldiers stand (or `limit` seconds have gone by); gives whether they do.
bool RunUntilLiving(MissionSceneFixture& f, std::size_t n, double limit) {
    for (double t = 0; t < limit; t += 0.25) {
        if (Living().size() == n) return true;
        f.Run(0.25);
    }
    return Living().size() == n;
}
}  // namespace

// The mission's stages: waves the player starts by walking into them, groups that come on a timer or
// off a truck whatever he does, and a last stand in pulses; each stage ends when all of its groups
// are dead, and only then.
TEST_F(CompoundSceneTest, WavesStartedOnTheWayInAndThoseThatFollowCarryTheMissionToTheLastStand) {
    Level* level = gm->GetCurrentLevel();
    ASSERT_TRUE(level);
    Run(3);
    EXPECT_FALSE(gm->isPlayerLaunched);
    EXPECT_TRUE(Living().empty()) << "no one is out during the briefing";
    Run(9);
    ASSERT_TRUE(gm->isPlayerLaunched);
    Run(0.2);
    EXPECT_EQ(Living().size(), 3u) << "the sentries come out when the player takes control";
    // Where the player stands, how many then come out (waiting for those who come later), whether he
    // kills them, and the stage after.
    struct Step {
        const char* what;
        float z;
        std::size_t living;
        bool kill;
        int stage;
    } steps[] = {
        {"the gate's guards join the sentries", -22, 3 + 6, true, 1},
        {"the yard wave", -1, 4, false, 1},
        {"out of the buildings behind him, the yard not yet clear", 8, 4 + 2, true, 1},
        {"the group through the west gate, on its timer", 8, 3, true, 2},
        {"the depot's guards", 15, 4, true, 2},
        {"the truck's squad, after its drive", 15, 4, true, 3},
        {"the last stand's first pulse", 15, 4, true, 3},
        {"its second", 15, 4, true, 3},
        {"its third, off a second truck", 15, 4, true, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Teleport({0, 0.9f, step.z});
        ASSERT_TRUE(RunUntilLiving(*this, step.living, 60)) << Living().size() << " standing";
        if (step.kill) {
            EXPECT_EQ(KillTheLiving(), step.living);
        }
        Run(2);
        EXPECT_EQ(level->objectivesIndex, step.stage);
    }
    EXPECT_FALSE(gm->levelCompleted) << "not before the last pulse is down";
    ASSERT_TRUE(RunUntilLiving(*this, 5, 60));
    KillTheLiving();
    Run(2);
    EXPECT_TRUE(gm->levelCompleted);
    EXPECT_EQ(SingltonClass::Instance->gameData.levelsUnlocked, 2);
}

TEST_F(CompoundSceneTest, RestartTakesAnEnergyBarAndBuildsTheMissionAnewThroughTheLoadingScreen) {
    Run(1);
    const int before = SingltonClass::Instance->gameData.energyBars;
    Ref<GameplayManager> old = gm;
    gm->Restart();
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    Run(1.5);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Compound");
    ASSERT_TRUE(GameplayManager::Instance);
    EXPECT_EQ(SingltonClass::Instance->gameData.energyBars, before - 1);
    EXPECT_FALSE(GameplayManager::Instance->isPlayerLaunched);
}

// Campaign level 5 is the sniper level: a fixed scope and a slow aim.
TEST_F(CompoundLevelFiveTest, LevelFiveLaunchesWithScopeFiveAndASlowAim) {
    auto* camera = SceneManager::FindPath("/MainCamera")->GetComponent<CameraBehaviour>();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->aimSensitivity, 0.03f);
    Run(11);
    ASSERT_TRUE(gm->isPlayerLaunched);
    EXPECT_EQ(gm->mainPlayer->GetComponent<CharacterInventory>()->currentPrimaryScopeIndex, 5);
}
}  // namespace

namespace {
// The player's torso as an enemy's shot meets it: through the damage interface of its collider.
void ShootPlayer(SceneObject& player, int damage) {
    SceneObject* torso = SceneManager::FindPath("/Player/Torso");
    ASSERT_TRUE(torso);
    IDamage* part = torso->GetComponent<IDamage>();
    ASSERT_TRUE(part);
    part->OnHit(damage, torso->transform().position(), glm::vec3(0, 0, -1), &player.transform());
}
}  // namespace

TEST_F(CompoundSceneTest, APlayerShotDeadSeesTheDeathPanelAndARevivePutsHimBackOnHisFeet) {
    Run(12);
    SceneObject* player = gm->mainPlayer.get();
    ASSERT_TRUE(player && gm->isPlayerLaunched);
    // Only this test's shots: the sentries, out by now, would shoot him during the regeneration.
    for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>()) e->freeze = true;
    auto* health = player->GetComponent<CharacterDamage>();
    health->isImmortal = false;
    ShootPlayer(*player, 30);
    EXPECT_EQ(health->health, health->maxHealth - 30);
    Run(2);
    EXPECT_GT(health->health, health->maxHealth - 30) << "regenerating";
    SceneObject* panel = SceneManager::FindPath("/HUD/Panels/PlayerDeath");
    ShootPlayer(*player, 1000);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(gm->levelFailed);
    Run(3);
    EXPECT_FALSE(panel->activeSelf()) << "the death shows for a while first";
    Run(1.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Shown("/HUD/Panels/PlayerDeath/Revive"));
    EXPECT_FALSE(Shown("/HUD/Panels/PlayerDeath/ReviveAlly")) << "no ally fell";
    ASSERT_TRUE(Ui::Click("/HUD/Panels/PlayerDeath/Revive"));
    Run(0.5);
    EXPECT_FALSE(panel->activeSelf()) << "the panel, its red veil and its buttons go";
    EXPECT_TRUE(Shown("/HUD/Canvas"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(health->isDead);
    EXPECT_EQ(health->health, health->maxHealth);
    EXPECT_FALSE(gm->levelFailed);
}

namespace {
// The HUD's own buttons, pressed where a finger would press them.
TEST_F(CompoundSceneTest, TheDeathPanelsButtonsReviveAndRestartThroughLoading) {
    Run(12);
    SceneObject* player = gm->mainPlayer.get();
    ASSERT_TRUE(player && gm->isPlayerLaunched);
    player->GetComponent<CharacterDamage>()->isImmortal = false;
    ShootPlayer(*player, 1000);
    Run(5);
    ASSERT_TRUE(SceneManager::FindPath("/HUD/Panels/PlayerDeath")->activeSelf());
    ASSERT_TRUE(Ui::Click("/HUD/Panels/PlayerDeath/Revive"));
    Run(0.5);
    EXPECT_FALSE(SceneManager::FindPath("/HUD/Panels/PlayerDeath")->activeSelf());
    EXPECT_FALSE(player->GetComponent<CharacterDamage>()->isDead);
    EXPECT_FALSE(gm->levelFailed);
    SceneObject* advert = SceneManager::FindPath("/Ads/Canvas/Panel");
    ASSERT_TRUE(advert);
    EXPECT_FALSE(advert->activeInHierarchy()) << "the first death's advert was still loading";
    ShootPlayer(*player, 1000);
    Run(5);
    // The second death shows an interstitial over the panel, and the player closes it first.
    ASSERT_TRUE(advert->activeInHierarchy());
    ASSERT_TRUE(Ui::Click("/Ads/Canvas/Panel/Close"));
    Run(0.5);
    EXPECT_FALSE(advert->activeInHierarchy());
    const int bars = SingltonClass::Instance->gameData.energyBars;
    ASSERT_TRUE(Ui::Click("/HUD/Panels/PlayerDeath/Restart"));
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Loading");
    EXPECT_EQ(SingltonClass::Instance->gameData.energyBars, bars - 1);
    Run(1.5);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Compound");
}

TEST_F(CompoundSceneTest, EscapeAndThePauseButtonPauseAndResume) {
    // A returning player: no first-launch tutorial takes the HUD (and its pause button) away.
    SingltonClass::Instance->profileData.isFirstLaunch = false;
    Run(12);
    ASSERT_TRUE(gm->isPlayerLaunched);
    SceneObject* panel = SceneManager::FindPath("/HUD/Panels/Pause");
    Input::FeedKey(KeyCode::Escape, true);
    Frames(1);
    Input::FeedKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(gm->paused);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // The pause panel lists the level's objectives.
    EXPECT_EQ(SceneManager::FindPath("/HUD/Panels/Pause/Objective0")->GetComponent<Text>()->text,
              "Kill 3 enemies with head shots");
    ASSERT_TRUE(Ui::Click("/HUD/Panels/Pause/Resume"));
    Frames(1);
    EXPECT_FALSE(gm->paused);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/PauseButton"));
    Frames(1);
    EXPECT_TRUE(gm->paused);
    Input::FeedKey(KeyCode::Escape, true);
    Frames(1);
    Input::FeedKey(KeyCode::Escape, false);
    EXPECT_FALSE(gm->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}
}  // namespace
