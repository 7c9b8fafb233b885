// The small things at both ends of a shot: the pooled bullet's flight and its faction filter, the
// heavy bullet's guard against thin walls, the melee blow, the near-miss sound and the hit surfaces.
#include <gtest/gtest.h>

#include "../damage/DamageFixture.h"
#include "mission/ObjectPoolingManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneLoader.h"
#include "weapons/BigBullet.h"
#include "weapons/Bullet.h"
#include "weapons/BulletWhiz.h"
#include "weapons/MeleeHit.h"
#include "weapons/Wood.h"

namespace {
class BulletTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        Physics::gravity = glm::vec3(0);
    }
    // A trigger-mode bullet at `from`, fired along +z by `attacker` (null: nobody).
    Bullet* Fire(glm::vec3 from, Transform* attacker, float speed = 2600) {
        SceneObject* o = scene->CreateObject("Bullet");
        o->layer = Layers::NameToLayer("Bullet");
        o->transform().SetPosition(from);
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = 0.05f;
        c->isTrigger = true;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        auto* b = o->AddComponent<Bullet>();
        b->isRaycastCollision = false;
        b->Speed = speed;
        b->Direction = {0, 0, 1};
        b->Damage = 7;
        b->attackerTransform = attacker;
        return b;
    }
    // A character with one box-shaped hit part of `tag` standing at z = `z`.
    CharacterDamage* Target(const std::string& rootTag, const std::string& partTag, float z) {
        CharacterDamage* d = Character(rootTag, 100, {0, 0, z});
        CharacterBodyPartDamage* part = Part(d, "body");
        part->gameObject().tag = partTag;
        part->gameObject().layer = Layers::NameToLayer("Character");
        auto* box = part->gameObject().AddComponent<BoxCollider>();
        box->size = {0.5f, 2, 0.3f};
        box->isTrigger = true;
        return d;
    }
};

// Whose bullet hurts whom: enemies hurt everyone but their own body parts ("Flesh"); everyone else
// hurts only those; a bullet without a shooter hurts nobody. Every bullet is spent on what it meets.
TEST_F(BulletTest, OnlyTheOtherSideIsHurtAndEveryBulletIsSpent) {
    struct Case {
        const char* shooter;  // tag; nullptr: no shooter
        const char* partTag;
        bool hurts;
    } cases[] = {
        {"Enemy", "Player", true},   {"Enemy", "Untagged", true}, {"Enemy", "Flesh", false},
        {"Player", "Flesh", true},   {"Ally", "Flesh", true},     {"Ally", "Player", false},
        {"Untagged", "Untagged", false}, {nullptr, "Flesh", false}, {nullptr, "Player", false},
    };
    for (const Case& c : cases) {
        SetUp();
        Transform* shooter = c.shooter ? Shooter(0, c.shooter) : nullptr;
        CharacterDamage* target = Target("Player", c.partTag, 15);
        Bullet* b = Fire({0, 1, 0}, shooter);
        Seconds(0.5f);
        EXPECT_EQ(target->health, c.hurts ? 93 : 100) << (c.shooter ? c.shooter : "nobody") << " at " << c.partTag;
        EXPECT_FALSE(b->gameObject().activeSelf()) << "spent";
        TearDown();
    }
    SetUp();
}

TEST_F(BulletTest, ABulletSpeedsUpFromRestAndAWallBehindItsTargetIsNotHit) {
    Bullet* b = Fire({0, 1, 0}, Shooter(0, "Enemy"), 100);
    Seconds(0.2f);
    // Ten steps of 2 m/s more each: 20 m/s, and 0.02 s x (2 + 4 + ... + 20) = 2.2 m flown.
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().z, 20, 0.5f);
    EXPECT_NEAR(b->transform().position().z, 2.2f, 0.05f);
    b->gameObject().SetActive(false);

    CharacterDamage* target = Target("Player", "Player", 12);
    SceneObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({0, 1, 13});
    wall->AddComponent<BoxCollider>()->size = {6, 4, 0.3f};
    wall->AddComponent<Wood>();
    Bullet* fast = Fire({0, 1, 0}, Shooter(0, "Enemy"));
    Seconds(0.5f);
    EXPECT_EQ(target->health, 93);
    EXPECT_FALSE(fast->gameObject().activeSelf());
}

TEST_F(BulletTest, RayModeHitsWhatItsOwnShortRayFindsWithoutAFilter) {
    CharacterDamage* enemy = Target("Enemy", "Flesh", 1.5f);
    SceneObject* o = scene->CreateObject("RayBullet");
    o->transform().SetPosition({0, 1, 0});
    auto* b = o->AddComponent<Bullet>();
    b->Damage = 9;
    b->attackerTransform = Shooter(0, "Enemy");  // an enemy's bullet, on an enemy's flesh: hit anyway
    Frames(2);
    EXPECT_EQ(enemy->health, 91);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(BulletTest, ABigBulletStopsInFrontOfAThinWallItWouldHaveCrossed) {
    SceneObject* wall = scene->CreateObject("Wall");
    wall->transform().SetPosition({0, 1, 5});
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.1f};
    CharacterDamage* behind = Target("Player", "Player", 6);
    SceneObject* o = scene->CreateObject("Big");
    o->transform().SetPosition({0, 1, 0});
    o->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* big = o->AddComponent<BigBullet>();
    big->Speed = 150;  // 3 m a step
    big->Damage = 30;
    Seconds(0.2f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_NEAR(o->transform().position().z, 5 - 0.05f - 0.09f, 0.02f) << "just in front of the wall";
    EXPECT_EQ(behind->health, 100);
}

TEST_F(BulletTest, AMeleeBlowHurtsEachPlayerAndAllyOnceForFiftyHoweverManyBoxesItTouches) {
    CharacterDamage* player = Target("Player", "Player", 0.5f);
    // A second box of the player's within reach: still one blow.
    CharacterBodyPartDamage* head = Part(player, "head");
    head->gameObject().tag = "Player";
    head->gameObject().AddComponent<SphereCollider>()->isTrigger = true;
    CharacterDamage* ally = Target("Ally", "Ally", -0.5f);
    CharacterDamage* enemy = Target("Enemy", "Flesh", 0.2f);
    SceneObject* o = scene->CreateObject("Melee");
    o->transform().SetPosition({0, 1, 0});
    o->AddComponent<SphereCollider>()->radius = 1.2f;
    o->GetComponent<SphereCollider>()->isTrigger = true;
    o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<MeleeHit>();
    Seconds(0.3f);
    EXPECT_EQ(player->health, 50);
    EXPECT_EQ(ally->health, 50);
    EXPECT_EQ(enemy->health, 100);
    EXPECT_EQ(Events("CameraShake"), 1) << "the player's view shakes";
    Seconds(0.3f);
    EXPECT_EQ(SceneManager::Find("Melee"), nullptr) << "gone after half a second";
}

TEST_F(BulletTest, ANearMissSoundsTheWhizAndStopsTheBullet) {
    SceneObject* o = scene->CreateObject("Whiz");
    o->transform().SetPosition({0, 1, 10});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* source = o->AddComponent<AudioSource>();
    auto* whiz = o->AddComponent<BulletWhiz>();
    std::string error;
    AssetRef<AudioClip> clip{"sounds/bullet_whiz_1", Assets::Load<AudioClip>("sounds/bullet_whiz_1", error)};
    ASSERT_TRUE(clip) << error;
    whiz->whizSoundArray = {clip};
    whiz->audioSource = source;
    Bullet* b = Fire({0, 1, 0}, Shooter(0, "Enemy"));
    Seconds(0.4f);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(source->isPlaying());
    // Without a source it stays silent and still stops the bullet.
    whiz->audioSource = nullptr;
    Bullet* second = Fire({0, 1, 0}, Shooter(0, "Enemy"));
    Seconds(0.4f);
    EXPECT_FALSE(second->gameObject().activeSelf());
}
}  // namespace
