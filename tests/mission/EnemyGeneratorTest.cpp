// Enemy waves: every soldier of a wave is registered, the wave completes once after its delay when the
// registry empties, waves running together complete together, and a started wave never restarts.
#include <gtest/gtest.h>

#include <cmath>

#include "damage/CharacterDamage.h"
#include "data/DifficultyTable.h"
#include "menus/LevelselectionManager.h"
#include "mission/EnemyGenerator.h"
#include "mission/EventOnCalls.h"
#include "mission/NPCManager.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

namespace {
// Holds the active scene and the NPCManager whose registry the waves share. A test makes waves
// with Wave(), starts them itself, and finds the finished ones in `completed`, in the order they
// finished.
class EnemyGeneratorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        npcs = scene->CreateObject("NPCs")->AddComponent<NPCManager>();
        npcs->lastNPCObject = scene->CreateObject("Last");
        // A character of health alone: the waves care only about its id and its death.
        std::string error;
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without its layers.
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        auto t = std::make_shared<Template>();
        t->path = "templates/TestEnemy";
        // Parsed from this literal, so the soldier does not depend on any template file and
        // carries no weapon or inventory.
        t->root = JsonValue::parse(R"({ "name": "Enemy", "tag": "Enemy", "components": [ { "type": "CharacterDamage" } ] })");
        soldier.path = t->path;
        soldier.asset = t;
    }
    EnemyGenerator* Wave(int soldiers, float delay) {
        auto* wave = scene->CreateObject("Wave")->AddComponent<EnemyGenerator>();
        for (int i = 0; i < soldiers; ++i) {
            Enemy e;
            e.enemyTemplate = soldier;
            Transform& at = scene->CreateObject("At")->transform();
            // Spawn points stand three units apart along x: a wave of 3 gets x = 0, 3 and 6, all
            // at z = 10.
            at.SetPosition({static_cast<float>(i * 3), 0, 10});
            e.spawnPosition = &at;
            wave->enemy.push_back(e);
        }
        wave->onCompleteDelay = delay;
        // Each firing adds an entry, so a wave that completed twice would show up twice in the
        // list.
        wave->onCompleteEvent.AddListener([this, wave] { completed.push_back(wave); });
        return wave;
    }
    // Reads the registry as it stands now, skipping empty references and the dead. The result
    // holds raw pointers in registry order, good only while those soldiers exist.
    std::vector<CharacterDamage*> Alive() const {
        std::vector<CharacterDamage*> out;
        for (auto& o : npcs->npcList)
            if (o)
                if (auto* d = o->GetComponent<CharacterDamage>(); d && !d->isDead) out.push_back(d);
        return out;
    }
    // Death goes through the ordinary hit path, with damage far above any health used here,
    // instead of setting isDead by hand.
    static void Kill(CharacterDamage& d) { d.OnHit(100000, d.transform().position(), {0, 0, 1}, nullptr, nullptr); }
    Scene* scene = nullptr;
    NPCManager* npcs = nullptr;
    TemplateRef soldier;
    std::vector<EnemyGenerator*> completed;
};

TEST_F(EnemyGeneratorTest, AWaveCompletesOnceItsDelayAfterItsLastDeath) {
    EnemyGenerator* wave = Wave(3, 1.5f);
    int spawned = 0;
    wave->onSpawnEvent.AddListener([&] { ++spawned; });
    wave->OnPublicSpawn();
    wave->OnPublicSpawn();  // a started wave never restarts
    // The event belongs to the wave and not to the soldier: two calls and three soldiers still
    // give one.
    EXPECT_EQ(spawned, 1);
    ASSERT_EQ(npcs->npcIDList.size(), 3u);
    // std::unique only finds neighbouring duplicates, so the ids are sorted first, in a copy that
    // leaves the manager's list in its own order.
    std::vector<int> ids = npcs->npcIDList;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "ids are unique";
    for (int id : ids) {
        EXPECT_GE(id, 111);
        EXPECT_LE(id, 998);
    }
    Frames(1);
    auto alive = Alive();
    ASSERT_EQ(alive.size(), 3u);
    Kill(*alive[0]);
    // The deaths are spread out on purpose. A delay counted from the first death would run out 1.0
    // s after the last one, inside the 1.4 s below, and fail the empty check.
    Run(0.5);
    Kill(*alive[1]);
    Kill(*alive[2]);
    Run(1.4);
    EXPECT_TRUE(completed.empty());
    // 1.4 + 0.2 = 1.6 s after the last death, just past the delay of 1.5.
    Run(0.2);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(wave->gameObject().activeSelf());
    // Long enough for a repeated completion to show.
    Run(1);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(EnemyGeneratorTest, TwoWavesRunningTogetherCompleteTogether) {
    EnemyGenerator* first = Wave(1, 0);
    EnemyGenerator* second = Wave(2, 0);
    first->OnPublicSpawn();
    second->OnPublicSpawn();
    Frames(1);
    auto alive = Alive();
    ASSERT_EQ(alive.size(), 3u);
    // Completion looks at the shared registry and not at a wave's own soldiers. If alive[0] is the
    // first wave's only soldier, that wave has nobody left and must still wait for the third
    // death.
    Kill(*alive[0]);
    Kill(*alive[1]);
    Frames(2);
    EXPECT_TRUE(completed.empty());
    Kill(*alive[2]);
    Frames(2);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(EnemyGeneratorTest, EventOnCallsActsOnTheCallThatEmptiesItsCounter) {
    // Pairs of the counter's start and the call that must fire. A counter of 0 behaves like 1 and
    // fires on the first call.
    const std::pair<int, int> cases[] = {{2, 2}, {1, 1}, {0, 1}, {3, 3}};
    for (auto [counter, callsNeeded] : cases) {
        auto* calls = scene->CreateObject("Calls")->AddComponent<EventOnCalls>();
        calls->remainingCallForEvent = counter;
        int fired = 0;
        calls->actionEvent.AddListener([&] { ++fired; });
        // Makes all calls but the last needed one: for 3 that is two calls, with nothing fired
        // yet.
        for (int i = 1; i < callsNeeded; ++i) calls->CallForEvent();
        EXPECT_EQ(fired, 0) << counter;
        calls->CallForEvent();
        // One call beyond the firing one; it must not fire the event again.
        calls->CallForEvent();
        EXPECT_EQ(fired, 1) << counter;
        Frames(1);
    }
}

// The current level's row of the difficulty table goes into every soldier a wave spawns: its health
// as a share of the entry's, and its rifle's scatter divided by the row's accuracy.
TEST_F(EnemyGeneratorTest, TheLevelsRowSetsEachSpawnedSoldiersHealthAndAim) {
    std::string error;
    auto table = Assets::Load<DifficultyTable>(DifficultyTable::kAsset, error);
    ASSERT_TRUE(table) << error;
    TemplateRef real{"templates/EnemySoldier", Assets::Load<Template>("templates/EnemySoldier", error)};
    ASSERT_TRUE(real) << error;
    const float authoredSpread = 0.45f;  // the template's rifle
    // currentLevel is static and outlives this test, so the value found here is put back after the
    // loop.
    const int before = LevelselectionManager::currentLevel;
    for (int level : {1, 3, 8}) {
        SCOPED_TRACE(level);
        LevelselectionManager::currentLevel = level;
        EnemyGenerator* wave = Wave(1, 0);
        // The in-memory soldier has no rifle, so the entry is switched to the real template before
        // the wave starts.
        wave->enemy[0].enemyTemplate = real;
        wave->enemy[0].percentHealth = 60;
        wave->OnPublicSpawn();
        SceneObject* soldier = wave->enemyInstance.get();
        ASSERT_TRUE(soldier);
        const DifficultyLevel& row = table->Row(level);
        // Dividing by 100.0 keeps the fraction for lround: a row with soldierHealth 72 would give
        // 43.2, so 43.
        EXPECT_EQ(soldier->GetComponent<CharacterDamage>()->health, std::lround(60 * row.soldierHealth / 100.0));
        // at() throws on an empty weapon list, which gtest reports as a failure of this test.
        WeaponBehavior* rifle = soldier->GetComponent<CharacterInventory>()->weaponList.at(0).get();
        // A lower accuracy widens the scatter: 0.9 would turn 0.45 into 0.5.
        EXPECT_FLOAT_EQ(rifle->bulletSpread, authoredSpread / row.accuracy);
        Destroy(soldier);
        Frames(1);
    }
    LevelselectionManager::currentLevel = before;
}
}  // namespace
