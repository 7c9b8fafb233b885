// Covers: taken by the first character that enters, freed when such a character leaves or when
// released; the searches soldiers and allies use, and the direction class of a retreat.
#include <gtest/gtest.h>

#include "../damage/DamageFixture.h"
#include "npc/Cover.h"
#include "npc/CoverSearch.h"
#include "npc/IStateChange.h"

namespace {
// A character that can take covers, recording what the covers told it.
struct Taker : Component, IStateChange {
    int taken = 0, left = 0;
    float angle = 0;
    void SetCoverState(float a, const std::string&, float) override {
        ++taken;
        angle = a;
    }
    void ExitCoverState() override { ++left; }
    void SetStateRuntime(const std::string&, float) override {}
};

class CoverTest : public DamageFixture {
protected:
    Cover* MakeCover(const std::string& name, glm::vec3 at) {
        SceneObject* o = scene->CreateObject(name);
        o->tag = "Cover";
        o->layer = Layers::NameToLayer("Cover");
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        return o->AddComponent<Cover>();
    }
    // A kinematic capsule that walks where it is put.
    SceneObject* Walker(const std::string& name, glm::vec3 at, bool canTakeCover = true) {
        SceneObject* o = scene->CreateObject(name);
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<CapsuleCollider>();
        c->radius = 0.3f;
        c->height = 1.8f;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        if (canTakeCover) o->AddComponent<Taker>();
        return o;
    }
};

TEST_F(CoverTest, TheFirstToEnterTakesItAndAnyTakerLeavingFreesIt) {
    Cover* cover = MakeCover("Cover", {0, 0.9f, 0});
    cover->angle = 45;
    SceneObject* a = Walker("A", {0, 0.9f, 5});
    SceneObject* b = Walker("B", {0, 0.9f, -5});
    SceneObject* crate = Walker("Crate", {3, 0.9f, 0}, false);
    Frames(2);
    EXPECT_EQ(cover->coverCollider->size, glm::vec3(1));

    crate->transform().SetPosition({0, 0.9f, 0.2f});  // cannot take covers: stays free
    Frames(2);
    EXPECT_TRUE(cover->IsFree());
    crate->transform().SetPosition({3, 0.9f, 0});
    a->transform().SetPosition({0, 0.9f, 0});
    Frames(2);
    EXPECT_EQ(cover->gameObject().tag, "Untagged");
    EXPECT_TRUE(cover->coverInUse);
    EXPECT_EQ(a->GetComponent<Taker>()->taken, 1);
    EXPECT_FLOAT_EQ(a->GetComponent<Taker>()->angle, 45);
    EXPECT_EQ(cover->coverCollider->size, glm::vec3(2)) << "grows while taken";

    b->transform().SetPosition({0.3f, 0.9f, 0});  // the second one's entry changes nothing
    Frames(2);
    EXPECT_EQ(b->GetComponent<Taker>()->taken, 0);
    b->transform().SetPosition({0, 0.9f, -5});  // ...but its leaving frees the cover
    Frames(2);
    EXPECT_TRUE(cover->IsFree());
    EXPECT_FALSE(cover->coverInUse);
    EXPECT_EQ(b->GetComponent<Taker>()->left, 1);
    EXPECT_EQ(cover->coverCollider->size, glm::vec3(1));
}

TEST_F(CoverTest, ReleaseFreesATakenCover) {
    Cover* cover = MakeCover("Cover", {0, 0.9f, 0});
    Walker("A", {0, 0.9f, 0});
    Frames(2);
    ASSERT_FALSE(cover->IsFree());
    cover->Release();
    EXPECT_TRUE(cover->IsFree());
    EXPECT_FALSE(cover->coverInUse);
}

TEST_F(CoverTest, TheFreeSearchSkipsTakenCoversAndLooksNoFartherThanItsRadius) {
    Cover* taken = MakeCover("Taken", {5, 0.9f, 0});
    taken->gameObject().tag = "Untagged";
    MakeCover("Far", {60, 0.9f, 0});
    Frames(1);
    EXPECT_EQ(CoverSearch::FirstFree({0, 0, 0}), nullptr);
    Cover* free = MakeCover("Free", {10, 0.9f, 0});
    Frames(1);
    EXPECT_EQ(CoverSearch::FirstFree({0, 0, 0}), &free->transform());
}

// A cover qualifies for a retreat when the soldier is (horizontally) no farther from it than the enemy
// is (in 3D); failing that, the last free one walked is taken.
TEST_F(CoverTest, TheRetreatSearchPrefersCoversNearerTheSoldierThanTheEnemy) {
    Transform* enemy = Shooter(0);
    enemy->SetPosition({0, 0, 30});
    Cover* near = MakeCover("Near", {0, 0.9f, 10});  // soldier 10 away, enemy 20
    Frames(1);
    EXPECT_EQ(CoverSearch::Suitable({0, 0, 0}, enemy), &near->transform());

    near->gameObject().tag = "Untagged";
    Cover* far = MakeCover("Far", {0, 0.9f, 40});  // soldier 40 away, enemy 10: does not qualify
    Frames(1);
    EXPECT_EQ(CoverSearch::Suitable({0, 0, 0}, enemy), &far->transform()) << "the last free one walked";
    std::vector<Ref<Collider>> collected;
    CoverSearch::Suitable({0, 0, 0}, enemy, 20, &collected);
    EXPECT_EQ(collected.size(), 1u) << "an ally's smaller radius";
    far->gameObject().tag = "Untagged";
    EXPECT_EQ(CoverSearch::Suitable({0, 0, 0}, enemy), nullptr);
}

TEST_F(CoverTest, DirectionClassesFollowTheSignedAngleToTheCover) {
    Transform* soldier = Shooter(0);  // facing +z
    struct Case {
        glm::vec3 cover;
        int cls;
    } cases[] = {{{0, 0, 5}, -1}, {{-5, 0, 0}, -2}, {{5, 0, 0}, 2}, {{-3, 0, -5}, -3},
                 {{3, 0, 4}, 1},  {{5, 0, -3}, 3},  {{-5, 0, 0.5f}, -2}};
    for (const Case& c : cases) {
        float angle = 0;
        EXPECT_EQ(CoverSearch::DirectionClass(*soldier, c.cover, angle), c.cls)
            << c.cover.x << "," << c.cover.z << " at " << angle;
    }
    for (auto [a, cls] : std::vector<std::pair<float, int>>{
             {-65.9f, 1}, {-66, 2}, {-110.9f, 2}, {-111, 3}, {0, -1}, {79.9f, -1}, {80, -2}, {99.9f, -2}, {100, -3}})
        EXPECT_EQ(CoverSearch::ClassOfAngle(a), cls) << a;
}
}  // namespace
