// The bot plays the Compound within a person's limits. Each test clears the sentries away, stands
// soldiers of its own where it wants them (held still) and watches what the bot does through the game
// itself: the player's view, its weapon's rounds and the hub's events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "damage/CharacterDamage.h"
#include "data/SingltonClass.h"
#include "mission/AutoPlayer.h"
#include "mission/MissionSceneFixture.h"
#include "mission/SharedEventManager.h"
#include "mission/bot/AimAndFire.h"
#include "mission/bot/DodgeGrenade.h"
#include "mission/bot/PressTheHud.h"
#include "mission/bot/WalkToObjective.h"
#include "npc/EnemyBehavior.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "player/CameraBehaviour.h"
#include "player/PlayerBehaviour.h"
#include "weapons/Grenade.h"
#include "weapons/WeaponBehavior.h"

namespace {
class BotLimitsTest : public MissionSceneFixture {
protected:
    BotLimitsTest() : MissionSceneFixture({"Compound", 1}) {}

    void SetUp() override {
        MissionSceneFixture::SetUp();
        // A returning player: no first-launch tutorial holds the HUD.
        SingltonClass::Instance->profileData.isFirstLaunch = false;
        for (int i = 0; i < 60 * 20 && !gm->isPlayerLaunched; ++i) Frames(1);
        ASSERT_TRUE(gm->isPlayerLaunched);
        Frames(2);
        // The sentries step out of the game; their wave stays open, so no other wave starts.
        for (SceneObject* e : SceneManager::FindGameObjectsWithTag("Enemy")) e->SetActive(false);
        player = gm->mainPlayer.get();
        ASSERT_TRUE(player);
        pivot = SceneManager::FindPath("/Player/ViewPivot");
        ASSERT_TRUE(pivot);
    }

    // A bot with only these skills (the first missions hand out a knife: the HUD skill takes the pistol).
    AutoPlayer* Bot(std::function<void(std::vector<std::unique_ptr<BotSkill>>&)> add) {
        AutoPlayer* bot = AutoPlayer::Launch();
        bot->UseSkills([add] {
            std::vector<std::unique_ptr<BotSkill>> s;
            s.push_back(std::make_unique<PressTheHud>());
            add(s);
            return s;
        });
        return bot;
    }

    // A soldier held still at `at` on the ground, facing the player.
    SceneObject* Soldier(glm::vec3 at) {
        std::string error;
        auto t = Assets::Load<Template>("templates/EnemySoldier", error);
        EXPECT_TRUE(t) << error;
        if (!t) return nullptr;
        const glm::vec3 to = player->transform().position() - at;
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        SceneObject* o = SceneLoader::Instantiate(*t, {at.x, 0, at.z}, QuatFromEuler({0, yaw, 0}));
        o->GetComponent<EnemyBehavior>()->freeze = true;
        return o;
    }

    // A point `metres` away on the ground, `degrees` to the right of where the player faces.
    glm::vec3 Ahead(float metres, float degrees) const {
        const glm::vec3 f = player->transform().forward();
        const float a = std::atan2(f.x, f.z) + glm::radians(degrees);
        return player->transform().position() + metres * glm::vec3(std::sin(a), 0, std::cos(a));
    }

    glm::vec3 Look() const { return pivot->transform().forward(); }

    int Rounds() const {
        for (WeaponBehavior* w : player->GetComponentsInChildren<WeaponBehavior>())
            if (!w->throwTemplate && !w->infiniteAmmo) return w->ammo;
        return -1;
    }

    static float Between(glm::vec3 a, glm::vec3 b) {
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
    }

    SceneObject* player = nullptr;
    SceneObject* pivot = nullptr;
};

TEST_F(BotLimitsTest, ItHoldsItsFireForTheReactionTimeAfterASoldierComesIntoView) {
    Bot([](auto& s) { s.push_back(std::make_unique<AimAndFire>()); });
    Seconds(1);  // the pistol is out
    const int before = Rounds();
    ASSERT_GT(before, 0) << "the pistol is in hand";
    Soldier(Ahead(9, 0));
    const double shown = Time::unscaledTimeAsDouble();
    double firstShot = -1;
    for (int i = 0; i < 120 && firstShot < 0; ++i) {
        Frames(1);
        if (Rounds() < before) firstShot = Time::unscaledTimeAsDouble();
    }
    ASSERT_GT(firstShot, 0) << "it fires at a soldier standing in plain view";
    EXPECT_GE(firstShot - shown, BotProfile{}.reactionSeconds);
}

TEST_F(BotLimitsTest, TheViewNeverSwingsFasterThanTheTurnRate) {
    // The look pad at its most sensitive setting could swing faster than any person.
    auto* view = SceneManager::FindPath("/MainCamera")->GetComponent<CameraBehaviour>();
    ASSERT_TRUE(view);
    view->sensitivity = 0.51f;
    Bot([](auto& s) { s.push_back(std::make_unique<AimAndFire>()); });
    Seconds(1);
    const glm::vec3 start = Look();
    Soldier(Ahead(10, 45));
    const float perFrame = BotProfile{}.turnRate * float(Engine::kHeadlessFrame);
    glm::vec3 last = start;
    float widest = 0, turned = 0;
    int frames = 0;
    for (; frames < 120 && turned < 40; ++frames) {
        Frames(1);
        widest = std::max(widest, Between(last, Look()));
        last = Look();
        turned = Between(start, last);
    }
    EXPECT_GE(turned, 40) << "it turns onto the soldier";
    EXPECT_LE(widest, perFrame * 1.01f);
    EXPECT_GE(frames, int(40 / perFrame)) << "a 40 degree swing takes its time";
}

TEST_F(BotLimitsTest, ASoldierBehindAWallIsUnknownUntilHeard) {
    AutoPlayer* bot = Bot([](auto& s) {
        s.push_back(std::make_unique<AimAndFire>());
        s.push_back(std::make_unique<WalkToObjective>());
    });
    // Off to the side and behind, with a wall of the level's kind between.
    const glm::vec3 at = Ahead(8, 120), me = player->transform().position();
    SceneObject* wall = SceneManager::ActiveScene()->CreateObject("Wall");
    wall->transform().SetPosition((at + me) * 0.5f + glm::vec3(0, 1.5f, 0));
    wall->transform().SetRotation(QuatFromEuler({0, glm::degrees(std::atan2(at.x - me.x, at.z - me.z)), 0}));
    wall->AddComponent<BoxCollider>()->size = {6, 3, 0.4f};
    SceneObject* soldier = Soldier(at);
    auto knows = [&] {
        for (const KnownEnemy& k : bot->Senses().known)
            if (k.enemy.get() == soldier) return true;
        return false;
    };
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_FALSE(knows()) << "frame " << i << ": it neither saw nor heard him";
    }
    WeaponBehavior* gun = soldier->GetComponentInChildren<WeaponBehavior>(true);
    ASSERT_TRUE(gun);
    gun->Fire(&player->transform());
    Frames(2);
    ASSERT_TRUE(knows()) << "a shot is heard";
    const float away = glm::length(player->transform().position() - at);
    Seconds(3);
    EXPECT_LT(glm::length(player->transform().position() - at), away - 1) << "it goes after what it heard";
}

// A soldier's grenade comes down by the bot: one inside its blast is run from once the reaction time
// has passed, and the bot is out of reach when it goes off; one farther off is let be.
struct GrenadeCase {
    float metres;
    bool runs;
};
void PrintTo(const GrenadeCase& c, std::ostream* os) { *os << c.metres << " m"; }

class BotGrenadeTest : public BotLimitsTest, public ::testing::WithParamInterface<GrenadeCase> {};

TEST_P(BotGrenadeTest, ItRunsOutOfTheBlastOfAGrenadeLandingBesideIt) {
    Bot([](auto& s) { s.push_back(std::make_unique<DodgeGrenade>()); });
    Seconds(1);
    std::string error;
    auto t = Assets::Load<Template>("templates/weapons/EnemyThrownGrenade", error);
    ASSERT_TRUE(t) << error;
    const glm::vec3 at = Ahead(GetParam().metres, 10);
    SceneObject* grenade = SceneLoader::Instantiate(*t, {at.x, 0.3f, at.z}, glm::quat(1, 0, 0, 0));
    const float radius = grenade->GetComponent<Grenade>()->effectRadius;
    auto* health = player->GetComponent<CharacterDamage>();
    const int full = health->health;
    const glm::vec3 start = player->transform().position();
    Seconds(BotProfile{}.reactionSeconds - 0.05f);
    EXPECT_LT(glm::length(player->transform().position() - start), 0.05f) << "not before its reaction time";
    Ref<SceneObject> live(grenade);
    float farthest = 0;
    while (live) {
        farthest = std::max(farthest, glm::length(player->transform().position() - start));
        Frames(1);
    }
    const glm::vec3 p = player->transform().position();
    const float from = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
    if (GetParam().runs) {
        EXPECT_GT(from, radius) << "out of the blast's reach when it went off";
        EXPECT_EQ(health->health, full);
    } else {
        EXPECT_LT(farthest, 0.05f) << "a grenade out of reach is let be";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, BotGrenadeTest, ::testing::Values(GrenadeCase{2, true}, GrenadeCase{9, false}),
                         [](const auto& info) { return std::to_string(int(info.param.metres)) + "m"; });

// The naive profile has the same hands but not the tricks: hurt, with two soldiers standing together in
// front of it, the full bot heals and throws; the naive one does neither and never crouches.
struct ProfileCase {
    BotProfile profile;
    bool tricks;
};
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.profile.name; }

class BotProfileTest : public BotLimitsTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(BotProfileTest, OnlyTheFullProfileHealsThrowsAndTakesCover) {
    AutoPlayer::Launch(GetParam().profile);
    int heals = 0, throws = 0;
    SharedEventManager::Instance->OnPlayerHeal.AddListener([&heals] { ++heals; });
    SharedEventManager::Instance->OnPlayerUseGrenadeEvent.AddListener([&throws] { ++throws; });
    player->GetComponent<CharacterDamage>()->health = 30;
    Soldier(Ahead(13, -3));
    Soldier(Ahead(13.5f, 3));
    bool crouched = false;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        crouched = crouched || player->GetComponent<PlayerBehaviour>()->isCrouch;
    }
    const bool tricks = GetParam().tricks;
    EXPECT_EQ(heals > 0, tricks) << heals << " medical kits";
    EXPECT_EQ(throws > 0, tricks) << throws << " grenades";
    if (!tricks) {
        EXPECT_FALSE(crouched);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BotProfileTest,
                         ::testing::Values(ProfileCase{BotProfile::Full(), true}, ProfileCase{BotProfile::Naive(), false}),
                         [](const auto& info) { return info.param.profile.name; });
}  // namespace
