// The volume that stages a cutscene: what it switches before and after, where it puts the player, and
// that it is gone a second after the cutscene.
#include "mission/CutsceneEventOnTrigger.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace {

class CutsceneEventOnTriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        BoxCollider* zone = StaticBox("Stage", {0, 0, 10}, glm::vec3(2));
        zone->isTrigger = true;
        stage = zone->gameObject().AddComponent<CutsceneEventOnTrigger>();
        for (auto* list : {&stage->beforeEnableObjects, &stage->afterEnableObjects}) list->push_back(Hidden());
        for (auto* list : {&stage->beforeDisableObjects, &stage->afterDisableObjects}) list->push_back(Object("On", {0, 30, 0}));
        stage->beforeEnableObjects.push_back(nullptr);  // a missing entry is skipped
        stage->onCutsceneEvent.AddListener([this] { ++before; });
        stage->afterCutsceneEvent.AddListener([this] { ++after; });
    }
    SceneObject* Hidden() {
        SceneObject* o = Object("Off", {0, 30, 0});
        o->SetActive(false);
        return o;
    }
    // A body walking into the volume; its collider on a limb, as a character's hit boxes are.
    SceneObject* Walker(const std::string& tag) {
        SceneObject* root = Object("Walker", {0, 0, 6});
        root->tag = tag;
        auto* rb = root->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity({0, 0, 5});
        SceneObject* limb = Object("Limb", {0, 0, 6}, &root->transform());
        limb->tag = tag;
        limb->AddComponent<SphereCollider>()->radius = 0.5f;
        return root;
    }
    static bool Active(const std::vector<Ref<SceneObject>>& list) { return list[0]->activeSelf(); }

    CutsceneEventOnTrigger* stage = nullptr;
    int before = 0, after = 0;
};

TEST_F(CutsceneEventOnTriggerTest, ThePlayerEnteringSwitchesTheBeforeListsOnceAndTheVolumeGoesQuiet) {
    SceneObject* player = Walker("Player");
    Run(1);
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(Active(stage->beforeEnableObjects));
    EXPECT_FALSE(Active(stage->beforeDisableObjects));
    EXPECT_EQ(stage->triggerPlayer.get(), player);
    EXPECT_FALSE(stage->enabled());
    // Nothing of the "after" side happens before the cutscene ends.
    EXPECT_FALSE(Active(stage->afterEnableObjects));
    EXPECT_TRUE(Active(stage->afterDisableObjects));
    EXPECT_EQ(after, 0);

    // Leaving and coming back does not stage it again.
    player->GetComponent<Rigidbody>()->SetVelocity({0, 0, -5});
    Run(1.5);
    player->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Run(1.5);
    EXPECT_EQ(before, 1);
}

TEST_F(CutsceneEventOnTriggerTest, OthersDoNotStageIt) {
    Walker("Enemy");
    Run(1.5);
    EXPECT_EQ(before, 0);
    EXPECT_TRUE(stage->enabled());
    EXPECT_FALSE(Active(stage->beforeEnableObjects));
}

TEST_F(CutsceneEventOnTriggerTest, TheCutscenePutsThePlayerOnItsMarkAndItsEndRemovesTheVolumeASecondLater) {
    SceneObject* player = Walker("Player");
    Run(1);
    ASSERT_EQ(before, 1);
    player->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    SceneObject* mark = Object("Mark", {4, 0, 20});
    mark->transform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    stage->SetPlayerPositionAndRotation(&mark->transform());
    EXPECT_NEAR(glm::distance(player->transform().position(), glm::vec3(4, 0, 20)), 0, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(player->transform().rotation(), mark->transform().rotation())), 1, 1e-4);

    Ref<SceneObject> volume(&stage->gameObject());
    stage->AfterCutsceneEvents();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Active(stage->afterEnableObjects));
    EXPECT_FALSE(Active(stage->afterDisableObjects));
    Run(0.9);
    EXPECT_TRUE(volume);
    Run(0.2);
    EXPECT_FALSE(volume);
}

}  // namespace
