/*
 * Checks the registry that tracks a wave's enemies by id and announces when the last is gone.
 * Enemies are registered with a known pose and removed by id. The tests then compare three things:
 * how often the wave-end event came, which ids remain, and the pose kept by the marker that
 * GetLastNPC returns.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "mission/NPCManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
class NPCManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        npcs = scene->CreateObject("Wave")->AddComponent<NPCManager>();
        // Counts the wave ends instead of noting a flag, so an event raised twice shows up as a
        // wrong number.
        npcs->OnCompleteWaveEvent.Subscribe(nullptr, [this] { ++waveEnds; });
    }
    // Creates and registers in one step; the order of calls is the order of npcIDList.
    SceneObject* Enemy(int id, glm::vec3 position, float yaw) {
        SceneObject* e = scene->CreateObject("Enemy" + std::to_string(id));
        e->transform().SetPositionAndRotation(position, QuatFromEuler({0, yaw, 0}));
        npcs->Add(id, e);
        return e;
    }
    static void ExpectPose(const SceneObject* o, glm::vec3 position, float yaw) {
        EXPECT_LT(glm::distance(o->transform().position(), position), 1e-5f);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped; 1 then means equal rotations.
        EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), QuatFromEuler({0, yaw, 0}))), 1, 1e-5f);
    }

    Scene* scene = nullptr;
    NPCManager* npcs = nullptr;
    int waveEnds = 0;
};

TEST_F(NPCManagerTest, RemovingTheLastEnemyEndsTheWaveOnceWhereItFell) {
    EXPECT_EQ(NPCManager::Instance, npcs);
    // The marker exists before any enemy has been added, so callers can hold on to it from the
    // start.
    ASSERT_TRUE(npcs->GetLastNPC());
    EXPECT_TRUE(npcs->IsEmpty());
    Enemy(7, {1, 0, 2}, 30);
    Enemy(3, {-4, 0, 8}, 90);
    Enemy(12, {6, 1, -3}, 200);
    EXPECT_FALSE(npcs->IsEmpty());

    npcs->Remove(3);
    EXPECT_EQ(waveEnds, 0);
    // The marker takes the pose at each removal, not just at the last: here it stands where enemy
    // 3 was although two are left.
    ExpectPose(npcs->GetLastNPC(), {-4, 0, 8}, 90);
    // Removing from the middle keeps the order of the rest: 7, 3, 12 becomes 7, 12.
    EXPECT_EQ(npcs->npcIDList, (std::vector<int>{7, 12}));
    npcs->Remove(7);
    EXPECT_EQ(waveEnds, 0);
    EXPECT_FALSE(npcs->IsEmpty());

    npcs->Remove(12);
    EXPECT_EQ(waveEnds, 1);
    EXPECT_TRUE(npcs->IsEmpty());
    EXPECT_TRUE(npcs->npcList.empty());
    ExpectPose(npcs->GetLastNPC(), {6, 1, -3}, 200);
    // Further frames on an empty registry must not raise the event again.
    Frames(2);
    EXPECT_EQ(waveEnds, 1);
}

TEST_F(NPCManagerTest, AnUnknownIdChangesNothingWhileOthersRemain) {
    SceneObject* a = Enemy(1, {1, 0, 0}, 0);
    Enemy(2, {2, 0, 0}, 0);
    npcs->Remove(1);
    // Id 99 was never added. Enemy 2 is still there, so no wave ends, and the marker stays at
    // enemy 1's position.
    npcs->Remove(99);
    EXPECT_EQ(waveEnds, 0);
    EXPECT_FALSE(npcs->IsEmpty());
    EXPECT_EQ(npcs->npcIDList, (std::vector<int>{2}));
    ASSERT_EQ(npcs->npcList.size(), 1u);
    EXPECT_NE(npcs->npcList[0].get(), a);
    ExpectPose(npcs->GetLastNPC(), {1, 0, 0}, 0);
}

TEST_F(NPCManagerTest, RemovalsFromAnEmptyRegistryEndTheWaveEachTime) {
    npcs->Remove(5);
    npcs->Remove(5);
    // On an empty registry the emptiness check still runs after a failed lookup, so two calls give
    // two events. Code that listens must cope with repeats.
    EXPECT_EQ(waveEnds, 2);
    EXPECT_TRUE(npcs->IsEmpty());
    // A new wave after the end: adding makes it non-empty again.
    Enemy(8, {0, 0, 0}, 0);
    EXPECT_FALSE(npcs->IsEmpty());
    npcs->Remove(8);
    EXPECT_EQ(waveEnds, 3);
}

TEST_F(NPCManagerTest, ADestroyedCharacterInTheListNeitherCrashesNorStallsTheWave) {
    SceneObject* gone = Enemy(1, {1, 0, 0}, 0);
    Enemy(2, {2, 0, 5}, 45);
    Destroy(gone);
    // The frame lets the destruction take effect, so the list now holds an entry whose object is
    // gone.
    Frames(1);
    npcs->Remove(2);  // walks past the dead entry
    EXPECT_EQ(waveEnds, 0);
    EXPECT_EQ(npcs->npcIDList, (std::vector<int>{1}));
    npcs->Remove(1);  // no pose to copy, but the entry still goes
    EXPECT_EQ(waveEnds, 1);
    EXPECT_TRUE(npcs->IsEmpty());
    // Enemy 1 had no pose left to give, so the marker still shows where enemy 2 was removed.
    ExpectPose(npcs->GetLastNPC(), {2, 0, 5}, 45);
}

TEST_F(NPCManagerTest, TheInstanceIsClearedWithItsManager) {
    Destroy(&npcs->gameObject());
    // The static pointer must not outlive the manager, or the next scene would reach a dead object
    // through it.
    Frames(1);
    EXPECT_EQ(NPCManager::Instance, nullptr);
}
}  // namespace
