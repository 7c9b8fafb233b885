// The mission's effect pools as the levels get them: which impact a surface answers a shot with and
// the mark it leaves, blood thrown onto what is behind and below a wound, and the rifle's tracer.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "../damage/DamageFixture.h"
#include "effects/TracerRound.h"
#include "mission/ObjectPoolingManager.h"
#include "mission/PooledObject.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Decal.h"
#include "weapons/Building.h"
#include "weapons/Metal.h"
#include "weapons/Wood.h"

namespace {
class ImpactEffectsTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        std::string error;
        auto rig = Assets::Load<Template>("templates/MissionPools", error);
        ASSERT_TRUE(rig) << error;
        ASSERT_TRUE(SceneLoader::Instantiate(*rig));
        pools = ObjectPoolingManager::Instance;
        ASSERT_TRUE(pools);
        // The pools fill over a number of frames, and a pool can be looked up once it has its
        // entry in the dictionary. The wait is capped at 600 frames, and the assertion after it
        // tells filled pools from a timeout.
        for (int i = 0; i < 600 && pools->poolDictionary.size() < pools->objectPoolList.size(); ++i) Frames(1);
        ASSERT_EQ(pools->poolDictionary.size(), pools->objectPoolList.size());
    }
    // A wall 0.2 thick across z = `z`, from x -3 to 3 and y 0 to 4.
    template <class Surface>
    SceneObject* Wall(float z) {
        SceneObject* w = scene->CreateObject("Wall");
        // Half the height of 4 puts the foot at y 0. Half the thickness is 0.1, so a wall made at
        // z 3 shows its near face at 2.9, the figure the tests rely on.
        w->transform().SetPosition({0, 2, z});
        w->AddComponent<BoxCollider>()->size = {6, 4, 0.2f};
        // The surface component is what answers the hit, so the template argument alone decides
        // which impact is shown.
        w->AddComponent<Surface>();
        return w;
    }
    // Returns a copy of the live list, so a test can index it and keep it while the scene changes.
    static std::vector<Decal*> Marks() { return {Decal::all().begin(), Decal::all().end()}; }
    // The way a mark's face looks (its quad faces -z).
    static glm::vec3 Facing(const Decal* d) { return -d->transform().forward(); }

    ObjectPoolingManager* pools = nullptr;
};

TEST_F(ImpactEffectsTest, EachSurfaceAnswersAShotWithItsOwnImpactAndHole) {
    struct Case {
        const char* surface;
        const char* pool;
        const char* hole;
    } cases[] = {{"Wood", "Wood", "textures/effects/hole_wood"},
                 {"Metal", "Metal", "textures/effects/hole_metal"},
                 {"Building", "HitAnything", "textures/effects/hole_concrete"}};
    for (const Case& c : cases) {
        SceneObject* wall = std::string(c.surface) == "Wood"    ? Wall<Wood>(3)
                            : std::string(c.surface) == "Metal" ? Wall<Metal>(3)
                                                                : Wall<Building>(3);
        // The point lies on the near face, and the normal points back along -z to where the shot
        // came from.
        const glm::vec3 point(0.5f, 1.2f, 2.9f), normal(0, 0, -1);
        wall->GetComponent<IDamage>()->OnHit(20, point, normal, nullptr);
        Frames(1);
        // The impact shown is the one from that surface's pool, at the hit, along the normal.
        int shown = 0;
        // Copies in a pool exist before they are needed, so only the active ones count as shown.
        for (const auto& copy : pools->poolDictionary.at(c.pool))
            if (copy->gameObject().activeSelf()) {
                ++shown;
                EXPECT_LT(glm::distance(copy->transform().position(), point), 1e-4f) << c.surface;
                EXPECT_GT(glm::dot(copy->transform().forward(), normal), 0.999f) << c.surface;
            }
        EXPECT_EQ(shown, 1) << c.surface;
        // And the hole lies on the wall's face, just off it, facing the shooter.
        std::vector<Decal*> marks = Marks();
        ASSERT_EQ(marks.size(), 1u) << c.surface;
        EXPECT_EQ(marks[0]->texture, c.hole);
        // Together these two put the mark between z 2.87 and 2.9: close to the face, yet on the
        // shooter's side.
        EXPECT_NEAR(marks[0]->transform().position().z, 2.9f, 0.03f) << c.surface;
        EXPECT_LT(marks[0]->transform().position().z, 2.9f) << "in front of the face, not inside it";
        EXPECT_GT(glm::dot(Facing(marks[0]), normal), 0.999f) << c.surface;
        // Rebuilds the whole fixture between cases, since the next wall stands in the same place
        // and an old mark would upset the count of one. The last round leaves the fixture set up
        // again for the framework's own teardown.
        TearDown();
        SetUp();
    }
}

TEST_F(ImpactEffectsTest, AHitWithoutANormalFindsTheNearestSurfaceAndOneInTheAirLeavesNoMark) {
    // The near face is at 2.9, so the hit at 2.92 lies slightly inside the wall and brings no
    // direction with it. The mark still has to end up on the face, turned to -z.
    SceneObject* wall = Wall<Building>(3);
    // Enemy bullets and blasts pass no normal: the impact has no turn, the mark still lies flat.
    wall->GetComponent<IDamage>()->OnHit(20, {0, 1.5f, 2.92f}, glm::vec3(0), nullptr);
    Frames(1);
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_GT(glm::dot(Facing(Marks()[0]), glm::vec3(0, 0, -1)), 0.999f);

    // This one has a normal but nothing near it at a height of 20. The count stays at one, which
    // is the mark from the first hit.
    pools->SpawnFromPool("HitAnything", glm::vec3(0, 20, -10), glm::vec3(0, 0, -1));
    Frames(1);
    EXPECT_EQ(Marks().size(), 1u) << "nothing in reach to lie on";
}

TEST_F(ImpactEffectsTest, BloodSplattersTheWallBehindAndTheGroundBelowButNeverTheBody) {
    Floor(20);
    Wall<Building>(2);
    CharacterDamage* soldier = Character("Enemy", 100, {0, 0.9f, 1});
    CharacterBodyPartDamage* body = Part(soldier, "body");
    // The body has a collider and stands between the wound and the wall, so blood that settled on
    // the first thing in its way would end up on the soldier.
    body->gameObject().layer = Layers::NameToLayer("Enemy");
    body->gameObject().AddComponent<BoxCollider>()->size = {0.5f, 1.6f, 0.4f};
    // Shot from -z: the wound faces the shooter, the blood flies on towards +z.
    pools->SpawnFromPool("Hit", glm::vec3(0, 1.2f, 0.8f), glm::vec3(0, 0, -1));
    Frames(1);
    std::vector<Decal*> marks = Marks();
    ASSERT_EQ(marks.size(), 2u);
    int onWall = 0, onGround = 0;
    for (Decal* d : marks) {
        // Only the start of the name is compared, so any variant of the splat texture will do.
        EXPECT_EQ(d->texture.rfind("textures/effects/blood_splat", 0), 0u) << d->texture;
        glm::vec3 p = d->transform().position();
        // The wall made at z 2 has its near face at 1.9. A mark counts only if both its direction
        // and its place fit; with two marks in all and one on each surface, none is left for the
        // body.
        if (glm::dot(Facing(d), glm::vec3(0, 0, -1)) > 0.999f && std::abs(p.z - 1.9f) < 0.03f) ++onWall;
        if (glm::dot(Facing(d), glm::vec3(0, 1, 0)) > 0.999f && std::abs(p.y) < 0.03f) ++onGround;
    }
    EXPECT_EQ(onWall, 1);
    EXPECT_EQ(onGround, 1);
}

TEST_F(ImpactEffectsTest, ABlastLeavesAScorchOnTheGroundWhereItWentOff) {
    Floor(40);
    std::string error;
    auto blast = Assets::Load<Template>("templates/effects/Explosion", error);
    ASSERT_TRUE(blast) << error;
    // The blast goes off 0.4 above the floor, and the scorch is expected straight below it at y 0.
    // The quaternion takes w first, so this one means no turn.
    ASSERT_TRUE(SceneLoader::Instantiate(*blast, glm::vec3(6, 0.4f, -5), glm::quat(1, 0, 0, 0)));
    Frames(2);
    std::vector<Decal*> marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->texture, "textures/effects/scorch");
    EXPECT_LT(glm::distance(marks[0]->transform().position(), glm::vec3(6, 0, -5)), 0.03f);
    EXPECT_GT(glm::dot(Facing(marks[0]), glm::vec3(0, 1, 0)), 0.999f);
}

TEST_F(ImpactEffectsTest, ATracerFliesFromTheMuzzleAndStopsAtWhatTheShotMeets) {
    Wall<Building>(20);
    // With no turn the round flies along +z from z 0, so the near face of the wall at 20 gives a
    // stopping distance of 19.9.
    SceneObject* t = pools->SpawnFromPool("Tracer", glm::vec3(0, 1.5f, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(t);
    auto* round = t->GetComponent<TracerRound>();
    ASSERT_TRUE(round);
    EXPECT_NEAR(round->stopAt(), 19.9f, 0.01f);
    ASSERT_TRUE(round->streak);
    EXPECT_TRUE(round->streak->activeSelf());
    // Two frames must leave the round in mid-flight, and ten more must be enough for it to arrive.
    Frames(2);
    EXPECT_GT(round->travelled(), 0);
    EXPECT_LT(round->travelled(), round->stopAt());
    Frames(10);
    // The distance has to end at the stopping point itself, so the last step is cut short and does
    // not overshoot.
    EXPECT_FLOAT_EQ(round->travelled(), round->stopAt());
    EXPECT_NEAR(t->transform().position().z, 19.9f, 0.01f) << "it does not pass the wall";
    EXPECT_FALSE(round->streak->activeSelf());
}
}  // namespace
