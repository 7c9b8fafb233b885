// Waves of soldiers die together: their limp bodies lie on one another, then are removed in one
// frame, or with the whole scene. The physics world must let go of all of them cleanly.
#include <gtest/gtest.h>

#include "DamageFixture.h"
#include "platform/core/SceneLoader.h"

namespace {

class SoldierRemovalTest : public DamageFixture {
protected:
    // `count` soldiers side by side, close enough that their limp limbs land on each other.
    void Squad(int count) {
        Floor(60);
        std::string error;
        auto tmpl = Assets::Load<Template>("templates/EnemySoldier", error);
        ASSERT_TRUE(tmpl) << error;
        for (int i = 0; i < count; ++i) {
            SceneObject* s = SceneLoader::Instantiate(*tmpl, {0.45f * static_cast<float>(i), 0.9f, 0.2f * static_cast<float>(i % 2)},
                                                      QuatFromEuler({0, 40.f * static_cast<float>(i), 0}));
            ASSERT_NE(s, nullptr);
            auto* d = s->GetComponent<CharacterDamage>();
            d->deadBody = TemplateRef{};  // the soldier itself goes limp
            soldiers.push_back(d);
        }
        Frames(2);
    }
    // All of them in the same frame.
    void KillAll() {
        for (CharacterDamage* d : soldiers) d->OnHit(500, d->transform().position(), {0, 0, -1}, nullptr, nullptr);
        for (CharacterDamage* d : soldiers) ASSERT_TRUE(d->isDead);
    }
    // Limbs of different soldiers resting on each other.
    bool SoldiersTouch() {
        for (std::size_t i = 0; i < soldiers.size(); ++i)
            for (std::size_t j = i + 1; j < soldiers.size(); ++j)
                for (Collider* a : soldiers[i]->gameObject().GetComponentsInChildren<Collider>())
                    for (Collider* b : soldiers[j]->gameObject().GetComponentsInChildren<Collider>())
                        if (a->bounds().Intersects(b->bounds())) return true;
        return false;
    }
    std::vector<CharacterDamage*> soldiers;
};

TEST_F(SoldierRemovalTest, LimpBodiesOnEachOtherAreRemovedInOneFrame) {
    Squad(5);
    KillAll();
    Frames(90);
    EXPECT_TRUE(SoldiersTouch()) << "the fixture must pile the bodies up";
    Seconds(soldiers[0]->destroyTime);
    EXPECT_EQ(SceneManager::FindObjectOfType<CharacterDamage>(), nullptr);
    EXPECT_EQ(Physics::ObjectCount(), 1u) << "only the ground is left";
    Frames(5);  // and the world steps on without them
}

TEST_F(SoldierRemovalTest, UnloadingTheSceneWithBodiesTouching) {
    Squad(5);
    KillAll();
    Frames(60);
    EXPECT_TRUE(SoldiersTouch());
    SceneManager::UnloadScene(scene);
    scene = nullptr;
    Frames(2);
    EXPECT_EQ(Physics::ObjectCount(), 0u);
}

}  // namespace
