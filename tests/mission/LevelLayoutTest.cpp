// What the fighting levels' layouts promise: shelter along the player's whole way, every soldier's
// route ending in a cover (or by a fuel drum), grenadiers among the waves, and every spawn and route
// point on ground the soldiers can walk (not inside a wall, a car or a prop, not off the navigation
// mesh).
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "MissionSceneFixture.h"
#include "mission/EnemyGenerator.h"
#include "mission/Level.h"
#include "npc/Cover.h"
#include "weapons/Barrel.h"
#include "platform/nav/NavMesh.h"

namespace {
class LevelLayoutTest : public MissionSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    LevelLayoutTest() : MissionSceneFixture({GetParam(), LevelselectionManager::LevelOfScene(GetParam())}) {}

    // Horizontal distance from `p` to the nearest component T of the scene.
    template <class T>
    static float ToNearest(const glm::vec3& p) {
        float best = 1e9f;
        for (T* c : SceneManager::FindObjectsOfType<T>(true)) {
            const glm::vec3 d = c->transform().position() - p;
            best = std::min(best, glm::length(glm::vec2(d.x, d.z)));
        }
        return best;
    }
    static float ToNearestCover(const glm::vec3& p) { return ToNearest<Cover>(p); }
    static bool OnMesh(const glm::vec3& p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 1) &&
               glm::length(glm::vec2(hit.position.x - p.x, hit.position.z - p.z)) < 0.3f;
    }
    static std::string Where(const glm::vec3& p) { return std::to_string(p.x) + ", " + std::to_string(p.z); }
    // Every wave of the scene, shown or not.
    static std::vector<EnemyGenerator*> Waves() {
        return SceneManager::FindObjectsOfType<EnemyGenerator>(true);
    }
};

TEST_P(LevelLayoutTest, ThePlayersWayHasShelterAndEverySoldiersRouteEndsInACover) {
    Run(0.5);  // the navigation mesh is built as the scene starts
    Transform* route = gm->GetCurrentLevel()->playerWayPoint.get();
    ASSERT_TRUE(route);
    for (Transform* point : route->children())
        EXPECT_LT(ToNearestCover(point->position()), 10.f) << "no shelter near " << point->gameObject().name;

    int soldiers = 0, grenadiers = 0, routed = 0;
    for (EnemyGenerator* wave : Waves()) {
        for (const Enemy& e : wave->enemy) {
            SCOPED_TRACE(wave->gameObject().name);
            ++soldiers;
            grenadiers += e.enemyTemplate.path == "templates/EnemyGrenadier";
            ASSERT_TRUE(e.spawnPosition);
            EXPECT_TRUE(OnMesh(e.spawnPosition->position())) << "spawn at " << Where(e.spawnPosition->position());
            Transform* way = e.wayPoint.get();
            if (!way) continue;  // holds where it stands
            ++routed;
            ASSERT_GT(way->childCount(), 0);
            for (Transform* p : way->children()) EXPECT_TRUE(OnMesh(p->position())) << "route point at " << Where(p->position());
            // In a cover, or beside a fuel drum with another soldier, where one blast takes both.
            const glm::vec3 end = way->GetChild(way->childCount() - 1)->position();
            EXPECT_TRUE(ToNearestCover(end) < 0.8f || ToNearest<Barrel>(end) < 2.f) << "route ends in the open at " << Where(end);
        }
    }
    EXPECT_GE(grenadiers, 4);
    EXPECT_GT(routed, soldiers / 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayoutTest, ::testing::Values("Compound", "Streets"));
}  // namespace
