// What a death does, by kind of character: hub events, corpses, ragdolls and the wave registry.
#include <gtest/gtest.h>

#include "DamageFixture.h"
#include "damage/AnimatedHealthBar.h"
#include "damage/CharacterRagdoll.h"
#include "mission/NPCManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Joint.h"
#include "platform/render/Render.h"
#include "player/PlayerInput.h"

namespace {

class CharacterDeathTest : public DamageFixture {
protected:
    // A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The caller then gets a reference with an empty asset.
    TemplateRef Corpse(const char* path) {
        std::string error;
        TemplateRef ref;
        ref.path = path;
        ref.asset = Assets::Load<Template>(path, error);
        EXPECT_TRUE(ref.asset) << error;
        return ref;
    }
    // An enemy with a corpse for normal deaths and one for explosive deaths.
    CharacterDamage* EnemyWithCorpses(glm::vec3 at, float yaw) {
        CharacterDamage* enemy = Character("Enemy", 100, at);
        enemy->transform().SetRotation(QuatFromEuler({0, yaw, 0}));
        enemy->deadBody = Corpse("templates/SoldierCorpse");
        enemy->ragdollDeadbody = Corpse("templates/SoldierRagdoll");
        return enemy;
    }
    // Returns the first match and skips objects already marked for destruction, so null means gone
    // or going. Objects that share a name cannot be told apart here.
    SceneObject* Named(const std::string& name) {
        for (auto& o : scene->objects())
            if (o->name == name && !o->destroyPending()) return o.get();
        return nullptr;
    }
    // Hips with a head joined to it, kinematic with trigger colliders, as a live character has them.
    CharacterRagdoll* Ragdoll(CharacterDamage* owner) {
        // The whole hierarchy, up to the limb list, is built inside one batch. Any new early
        // return in between would leave the batch open.
        SceneManager::BeginBatch();
        SceneObject* hips = scene->CreateObject("Hips", &owner->transform());
        hips->layer = Layers::NameToLayer("Character");
        hips->transform().SetLocalPosition({0, 1, 0});
        auto* hipsBody = hips->AddComponent<Rigidbody>();
        // Kinematic bodies and trigger colliders are the state before death; the ragdoll test
        // checks that activation reverses both on each limb.
        hipsBody->isKinematic = true;
        hipsBody->mass = 10;
        hips->AddComponent<BoxCollider>()->size = {0.4f, 0.5f, 0.25f};
        hips->GetComponent<BoxCollider>()->isTrigger = true;
        auto* torso = hips->AddComponent<CharacterBodyPartDamage>();
        torso->characterDamageComponent = owner;
        torso->bodyPartName = "torso";
        SceneObject* head = scene->CreateObject("Head", &hips->transform());
        head->layer = hips->layer;
        head->transform().SetLocalPosition({0, 0.45f, 0});
        auto* headBody = head->AddComponent<Rigidbody>();
        headBody->isKinematic = true;
        headBody->mass = 4;
        head->AddComponent<SphereCollider>()->radius = 0.13f;
        head->GetComponent<SphereCollider>()->isTrigger = true;
        auto* part = head->AddComponent<CharacterBodyPartDamage>();
        part->characterDamageComponent = owner;
        part->bodyPartName = "Head";
        part->damageMultiplyer = 3;
        // The anchor is in the head's own space: 0.45 - 0.15 puts the joint 0.3 above the centre
        // of the hips, just over the top of their box at 0.25.
        head->AddComponent<Joint>()->anchor = {0, -0.15f, 0};
        auto* ragdoll = owner->gameObject().AddComponent<CharacterRagdoll>();
        // Tests index this list, so the order matters: hips at 0, head at 1.
        ragdoll->limbs = {Ref<Transform>(&hips->transform()), Ref<Transform>(&head->transform())};
        SceneManager::EndBatch();
        return ragdoll;
    }
};

TEST_F(CharacterDeathTest, ThePlayersDeathRaisesTheHubsDeathAndTakesAwayInput) {
    CharacterDamage* player = Character("Player", 30);
    auto* input = player->gameObject().AddComponent<PlayerInput>();
    hub->SetPlayer(&player->gameObject(), true);
    int normal = 0, ragdoll = 0;
    player->OnNormalDeadEvent.Subscribe(nullptr, [&] { ++normal; });
    player->OnRagdollDeadEvent.Subscribe(nullptr, [&] { ++ragdoll; });
    // The multiplier makes this 10 x 3 = 30, exactly the player's health, so reaching zero counts
    // as death.
    Shoot(Part(player, "head", 3), 10);
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(player->health, 0);
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(ragdoll, 0);
    EXPECT_EQ(Events("PlayerDead"), 1);
    EXPECT_FALSE(input->enabled()) << "the hub's dead-body call switches input off";
    // Gives a pending removal time to happen; without these frames the next check could pass too
    // early.
    Frames(2);
    EXPECT_NE(Named("PlayerCharacter"), nullptr) << "the player stays for the revive";
    // The part hit is a head, but a player's death must raise neither of the events meant for
    // enemies.
    EXPECT_EQ(Events("EnemyDeath") + Events("HeadShot"), 0);
}

// Each case kills a fresh enemy that has both corpses assigned, so the corpse left behind shows
// which kind of death was chosen. The part names differ in case on purpose, and an earlier blast
// turns even a fatal head hit into an explosive death without a head shot.
TEST_F(CharacterDeathTest, AnEnemysNormalDeathLeavesItsCorpseAndCountsHeadShotsOnlyOnTheHead) {
    struct Case {
        const char* part;
        bool blastFirst;
        const char* corpse;
        int headShots;
    } cases[] = {
        {"Head", false, "SoldierCorpse", 1},
        {"torso", false, "SoldierCorpse", 0},
        {"head", true, "SoldierRagdoll", 0},  // caught by a grenade, then shot in the head
    };
    for (const Case& c : cases) {
        // The hub lives through all cases and its counts would add up, so each case starts from
        // zero.
        events.clear();
        auto* npcs = scene->CreateObject("Registry")->AddComponent<NPCManager>();
        CharacterDamage* enemy = EnemyWithCorpses({3, 0, 4}, 30);
        // The character and the registry entry get the same ID, so the entry can be matched to the
        // enemy when it dies.
        enemy->SetCharacterID(11);
        npcs->Add(11, &enemy->gameObject());
        int bound = 0, normal = 0;
        enemy->OnDeathBoundEvent.AddListener([&] { ++bound; });
        enemy->OnNormalDeadEvent.Subscribe(nullptr, [&] { ++normal; });
        CharacterBodyPartDamage* part = Part(enemy, c.part, 3);
        if (c.blastFirst) {
            static_cast<IExplosiveDamage*>(part)->OnExplosiveHit(false);
            EXPECT_EQ(Events("GrenadeKill"), 1) << "raised at the blast, before any death";
            // 5 x 3 = 15 leaves 85 of 100 health. The enemy lives on but stays marked by the
            // blast, which decides its corpse later.
            Shoot(part, 5);  // the blast's own damage, survived
            EXPECT_EQ(enemy->health, 85);
        }
        // 40 x 3 = 120 kills from full health as well as from the 85 left after the blast.
        Shoot(part, 40);
        EXPECT_TRUE(enemy->isDead);
        EXPECT_EQ(Events("EnemyDeath"), 1) << c.part;
        EXPECT_EQ(Events("HeadShot"), c.headShots) << c.part;
        EXPECT_EQ(bound, 1);
        EXPECT_EQ(normal, 1);
        EXPECT_TRUE(npcs->IsEmpty()) << "the registry lets go of it";
        SceneObject* corpse = enemy->deadBodyInstance.get();
        ASSERT_NE(corpse, nullptr);
        EXPECT_EQ(corpse->name, c.corpse);
        EXPECT_NEAR(glm::distance(corpse->transform().position(), glm::vec3(3, 0, 4)), 0, 1e-4);
        // A quaternion and its negative are the same rotation, hence the absolute value; 1 means
        // equal facing.
        EXPECT_NEAR(std::abs(glm::dot(corpse->transform().rotation(), QuatFromEuler({0, 30, 0}))), 1, 1e-4);
        Frames(1);
        EXPECT_EQ(Named("EnemyCharacter"), nullptr) << "the enemy goes at once";
        // The corpse and registry must be gone before the next case creates its own, and the frame
        // after these calls lets the removal take place.
        Destroy(corpse);
        Destroy(&npcs->gameObject());
        Frames(1);
    }
}

// One blast can reach several parts of the same body, so the kill is remembered on the character
// and not on the part. The second part hit must add nothing.
TEST_F(CharacterDeathTest, AGrenadeKillIsRaisedOncePerEnemyAndOnlyForEnemies) {
    CharacterDamage* enemy = Character("Enemy");
    CharacterBodyPartDamage* head = Part(enemy, "head");
    CharacterBodyPartDamage* torso = Part(enemy, "torso");
    head->OnExplosiveHit(false);
    torso->OnExplosiveHit(false);
    EXPECT_EQ(Events("GrenadeKill"), 1);
    EXPECT_TRUE(enemy->isExplosiveKilled);
    EXPECT_TRUE(enemy->isRagdollDeath);
    Part(Character("Untagged"), "torso")->OnExplosiveHit(false);
    EXPECT_EQ(Events("GrenadeKill"), 1);
}

TEST_F(CharacterDeathTest, WithoutACorpseAnEnemyRagdollsIsPushedBackAndGoesAfterItsTime) {
    Floor(60);
    CharacterDamage* enemy = Character("Enemy", 50);
    // Set short so the test can look on both sides of it: the enemy is still there after three
    // frames and 1.2 s, and gone 0.5 s later.
    enemy->destroyTime = 1.5f;
    CharacterRagdoll* ragdoll = Ragdoll(enemy);
    int ragdollDeaths = 0, normal = 0;
    enemy->OnRagdollDeadEvent.Subscribe(nullptr, [&] { ++ragdollDeaths; });
    enemy->OnNormalDeadEvent.Subscribe(nullptr, [&] { ++normal; });
    Frames(2);
    Transform* hips = ragdoll->limbs[0].get();
    Transform* head = ragdoll->limbs[1].get();
    float headY = head->position().y;
    // The head part multiplies by 3, so 20 becomes 60 against 50 health.
    Shoot(head->gameObject().GetComponent<CharacterBodyPartDamage>(), 20);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(ragdollDeaths, 1);
    EXPECT_EQ(normal, 0);
    EXPECT_EQ(Events("EnemyDeath"), 1);
    EXPECT_EQ(Events("HeadShot"), 0) << "a ragdoll death counts no head shot";
    // Each limb must leave its character layer, obey gravity and become solid. A collider left as
    // a trigger would let the limb sink through the floor.
    for (auto& limb : ragdoll->limbs) {
        SceneObject& o = limb->gameObject();
        EXPECT_EQ(o.layer, 0);
        EXPECT_FALSE(o.GetComponent<Rigidbody>()->isKinematic);
        EXPECT_TRUE(o.GetComponent<Rigidbody>()->useGravity);
        EXPECT_FALSE(o.GetComponent<Collider>()->isTrigger);
    }
    Frames(3);
    // The enemy is unrotated and faces +z, so a push backwards shows as negative z.
    EXPECT_LT(head->gameObject().GetComponent<Rigidbody>()->velocity().z, -1) << "pushed away from its facing";
    Seconds(1.2f);
    EXPECT_LT(head->position().y, headY - 0.5f) << "it falls";
    // The head starts 0.45 from the hips, which leaves 0.1 of slack for the joint while falling.
    EXPECT_LT(glm::distance(head->position(), hips->position()), 0.55f) << "the head stays on the body";
    EXPECT_NE(Named("EnemyCharacter"), nullptr);
    Seconds(0.5f);
    EXPECT_EQ(Named("EnemyCharacter"), nullptr) << "gone after destroyTime";
}

TEST_F(CharacterDeathTest, OtherCharactersWithoutACorpseRagdollAndStay) {
    Floor(60);
    CharacterDamage* civilian = Character("Untagged", 10);
    CharacterRagdoll* ragdoll = Ragdoll(civilian);
    Frames(1);
    Shoot(ragdoll->limbs[0]->gameObject().GetComponent<CharacterBodyPartDamage>(), 20);
    EXPECT_TRUE(ragdoll->isActivated());
    Seconds(6);
    EXPECT_NE(Named("UntaggedCharacter"), nullptr);
    EXPECT_EQ(Events("EnemyDeath"), 0);
    // A corpse-less character without a ragdoll simply stays where it fell.
    CharacterDamage* plain = Character("Untagged", 10, {5, 0, 0});
    // Both characters here would be called UntaggedCharacter, and Named would find the first one,
    // so this one is renamed.
    plain->gameObject().name = "Plain";
    Shoot(Part(plain, "torso"), 20);
    Frames(2);
    EXPECT_TRUE(plain->isDead);
    EXPECT_NE(Named("Plain"), nullptr);
}

TEST_F(CharacterDeathTest, TheHealthBarFollowsHitsAndOutlivesTheCorpseSwap) {
    CharacterDamage* enemy = EnemyWithCorpses({0, 0, 0}, 0);
    SceneObject* barObject = Instantiate(Corpse("templates/HealthBar"), glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0),
                                         &enemy->transform());
    ASSERT_NE(barObject, nullptr);
    auto* bar = barObject->GetComponent<AnimatedHealthBar>();
    enemy->animatedHealthBar = bar;
    CharacterBodyPartDamage* torso = Part(enemy, "torso");
    Shoot(torso, 40);
    EXPECT_FLOAT_EQ(bar->hp, 0.6f);
    // The top bar needs time to shrink; hp changes at once, but the fill follows over several
    // frames.
    Seconds(0.6f);
    EXPECT_NEAR(bar->Fill(bar->healthBarHighest.get()), 0.6f, 1e-4);
    // 70 is more than the 60 left, so the bar has to stop at 0 and not go negative.
    Shoot(torso, 70);
    EXPECT_FLOAT_EQ(bar->hp, 0);
    // Still being a child at this point would get the bar destroyed along with the enemy, before
    // it could show the empty state.
    EXPECT_EQ(barObject->transform().parent(), nullptr) << "detached before the enemy goes";
    Frames(2);
    EXPECT_EQ(Named("EnemyCharacter"), nullptr);
    ASSERT_NE(Named("HealthBar"), nullptr);
    Seconds(2.1f);
    EXPECT_EQ(Named("HealthBar"), nullptr) << "it destroys itself 2 s later";
}

}  // namespace
