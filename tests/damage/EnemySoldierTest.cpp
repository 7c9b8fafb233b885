// The authored enemy target: shot through the physics rays the weapons use, then killed into a ragdoll
// whose joined limbs fall together.
#include <gtest/gtest.h>

#include <map>

#include "DamageFixture.h"
#include "damage/AnimatedHealthBar.h"
#include "damage/CharacterRagdoll.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Joint.h"

namespace {

class EnemySoldierTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        Floor(60);
        std::string error;
        auto tmpl = Assets::Load<Template>("templates/EnemySoldier", error);
        ASSERT_TRUE(tmpl) << error;
        // The pivot sits at the capsule's centre, like the player's: a soldier on the ground is 0.9 up.
        soldier = SceneLoader::Instantiate(*tmpl, {0, 0.9f, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(soldier, nullptr);
        damage = soldier->GetComponent<CharacterDamage>();
        ragdoll = soldier->GetComponent<CharacterRagdoll>();
        gun = Shooter(0, "Enemy");
        gun->SetPosition({0, 0, -6});
        Frames(2);
    }
    // What a weapon does: a ray, then the damage interface on the collider it met.
    bool ShootAt(float height, int amount, std::uint32_t mask, std::string* hitName = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast({0, height, -6}, {0, 0, 1}, hit, 50, mask)) return false;
        if (hitName) *hitName = hit.gameObject()->name;
        IDamage* target = hit.gameObject()->GetComponent<IDamage>();
        if (!target) return false;
        target->OnHit(amount, hit.point, hit.normal, gun);
        return true;
    }
    SceneObject* soldier = nullptr;
    CharacterDamage* damage = nullptr;
    CharacterRagdoll* ragdoll = nullptr;
    Transform* gun = nullptr;
};

TEST_F(EnemySoldierTest, AHeadShotThroughTheCrosshairMaskTakesTripleDamage) {
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->limbs.size(), 11u);
    const std::uint32_t crosshair = Layers::GetMask({"Character", "Enemy"});
    std::string name;
    ASSERT_TRUE(ShootAt(1.66f, 25, crosshair, &name));
    EXPECT_EQ(name, "Head");
    EXPECT_EQ(damage->health, 25);
    EXPECT_EQ(Events("HitTarget"), 1);
    // The weapons' own rays (every layer but Ignore Raycast) see the torso as well, at x1.
    ASSERT_TRUE(ShootAt(1.3f, 10, Physics::DefaultRaycastLayers, &name));
    EXPECT_EQ(name, "Spine");
    EXPECT_EQ(damage->health, 15);
    auto* bar = damage->animatedHealthBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->hp, 0.15f);
}

TEST_F(EnemySoldierTest, KilledItFallsAsOneJoinedBodyAndIsRemovedLater) {
    // Rest distances between each joined limb and the body it hangs from.
    struct Pair {
        Transform* limb;
        Transform* parent;
        float rest;
    };
    std::vector<Pair> pairs;
    for (auto& ref : ragdoll->limbs) {
        Transform* limb = ref.get();
        auto* joint = limb->gameObject().GetComponent<Joint>();
        if (!joint) continue;
        Rigidbody* parent = joint->ConnectedBody();
        ASSERT_NE(parent, nullptr) << limb->gameObject().name;
        pairs.push_back({limb, &parent->transform(), glm::distance(limb->position(), parent->transform().position())});
    }
    ASSERT_EQ(pairs.size(), 10u);
    damage->deadBody = TemplateRef{};  // without a corpse to leave, the soldier itself goes limp
    std::map<Transform*, float> startY;
    for (auto& ref : ragdoll->limbs) startY[ref.get()] = ref->position().y;

    ASSERT_TRUE(ShootAt(1.3f, 150, Physics::DefaultRaycastLayers));
    EXPECT_TRUE(damage->isDead);
    EXPECT_EQ(Events("EnemyDeath"), 1);
    float worst = 0;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        for (const Pair& p : pairs)
            worst = std::max(worst, std::abs(glm::distance(p.limb->position(), p.parent->position()) - p.rest));
    }
    EXPECT_LT(worst, 0.06f) << "joined limbs keep their distances while falling";
    Transform* head = soldier->transform().Find("Model/Hips/Spine/Neck/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_LT(head->position().y, startY[head] - 1.0f) << "the head came down";
    EXPECT_GT(head->position().y, -0.05f) << "and rests on the ground";
    Transform* hips = ragdoll->limbs[0].get();
    for (auto& ref : ragdoll->limbs) EXPECT_LT(glm::distance(ref->position(), hips->position()), 1.1f);
    for (auto& ref : ragdoll->limbs) {
        if (auto* joint = ref->gameObject().GetComponent<Joint>()) {
            EXPECT_TRUE(joint->joined());
        }
    }
    Seconds(damage->destroyTime - 2.5f + 0.2f);
    EXPECT_EQ(SceneManager::FindObjectOfType<CharacterDamage>(), nullptr) << "gone after destroyTime";
    EXPECT_EQ(Physics::ObjectCount(), 1u) << "only the ground is left in the physics world";
}

}  // namespace
