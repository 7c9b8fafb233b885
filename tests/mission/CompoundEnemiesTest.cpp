// The Compound's sentries against a player who stands where he spawned: they come out when he takes
// control, find him and shoot him soon after, they move between states and covers, and none of them is
// ever inside a wall or off the navigation mesh on the way.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MissionSceneFixture.h"
#include "damage/CharacterDamage.h"
#include "hud/UIManager.h"
#include "npc/EnemyBehavior.h"
#include "platform/core/Time.h"
#include "platform/nav/Navigation.h"

namespace {
class CompoundEnemiesTest : public MissionSceneFixture {
protected:
    CompoundEnemiesTest() : MissionSceneFixture({"Compound"}) {}
};

TEST_F(CompoundEnemiesTest, AnIdlePlayerIsFoundShotAndKilledBySoldiersWhoNeverLeaveTheirMesh) {
    // Only colliders on these two layers count as walls below; an overlap on any other layer
    // passes.
    const std::uint32_t solid = Layers::GetMask({"Default", "Ground"});
    EXPECT_TRUE(SceneManager::FindObjectsOfType<EnemyBehavior>().empty()) << "none out before the player has control";
    while (!gm->isPlayerLaunched && Time::timeAsDouble() < 20) Engine::Step(Engine::kHeadlessFrame);
    // The loop above stops on the step that shows the launch, and the sentries are looked up one
    // step after it.
    Engine::Step(Engine::kHeadlessFrame);
    // The sentries of the outer yard, one of each temperament.
    std::vector<EnemyBehavior*> soldiers = SceneManager::FindObjectsOfType<EnemyBehavior>();
    // The list is taken once, so soldiers who come out later are not followed.
    ASSERT_EQ(soldiers.size(), 3u);
    std::set<EnemyBehavior::Behavior> temperaments;
    for (auto* e : soldiers) temperaments.insert(e->behavior);
    for (auto b : {EnemyBehavior::Behavior::Aggressive, EnemyBehavior::Behavior::Defensive, EnemyBehavior::Behavior::Mixed})
        EXPECT_TRUE(temperaments.count(b)) << static_cast<int>(b);

    // Minus one means not yet; each time is set once, on the first step that shows it.
    double launchedAt = Time::timeAsDouble(), hitAt = -1, diedAt = -1;
    std::map<EnemyBehavior*, std::set<EnemyBehavior::State>> states;
    std::set<EnemyBehavior*> heldCover;
    CharacterDamage* player = nullptr;
    // A death at 30 s keeps the loop going to 34.5 s, because the death panel checked at the end
    // opens only some seconds after the death.
    while (Time::timeAsDouble() < 70 && (diedAt < 0 || Time::timeAsDouble() < diedAt + 4.5)) {
        Engine::Step(Engine::kHeadlessFrame);
        const double now = Time::timeAsDouble();
        if (!player && gm->mainPlayer) player = gm->mainPlayer->GetComponent<CharacterDamage>();
        if (player && hitAt < 0 && player->health < player->maxHealth) hitAt = now;
        if (player && diedAt < 0 && player->isDead) diedAt = now;
        for (EnemyBehavior* e : soldiers) {
            states[e].insert(e->state);
            if (e->holdingCover) heldCover.insert(e);
            const glm::vec3 p = e->transform().position();
            // The origin is 0.9 m above the feet, so this sphere spans 1.0 to 1.4 m above them and
            // stays clear of the floor he stands on.
            ASSERT_FALSE(Physics::CheckSphere(p + glm::vec3(0, 0.3f, 0), 0.2f, solid, QueryTriggerInteraction::Ignore))
                << e->gameObject().name << " inside a wall at " << now << " s";
            NavMeshHit hit;
            const glm::vec3 feet = p - glm::vec3(0, 0.9f, 0);
            // The search reaches a metre, so a hit alone does not put him on the mesh; the next
            // check allows 5 cm sideways and ignores height.
            ASSERT_TRUE(NavMesh::SamplePosition(feet, hit, 1)) << e->gameObject().name << " at " << now << " s";
            ASSERT_LT(glm::distance(glm::vec2(hit.position.x, hit.position.z), glm::vec2(feet.x, feet.z)), 0.05f)
                << e->gameObject().name << " off the mesh at " << now << " s";
        }
    }
    // This has to stop the test: a hitAt still at -1 would pass the ten second check below.
    ASSERT_GT(hitAt, 0) << "never hit";
    EXPECT_LT(hitAt - launchedAt, 10) << "shot within ten seconds of the launch";
    ASSERT_GT(diedAt, 0) << "standing still under fire, he dies";
    EXPECT_TRUE(gm->levelFailed);
    EXPECT_TRUE(UIManager::Instance->playerDeathPanel->activeSelf());
    int busy = 0;
    // Adds one for each soldier seen in at least four different states; returning to a state adds
    // nothing.
    for (auto& [e, seen] : states) busy += seen.size() >= 4;
    EXPECT_GE(busy, 2) << "soldiers go through their states";
    EXPECT_GE(heldCover.size(), 2u) << "soldiers fight from covers";
}
}  // namespace
