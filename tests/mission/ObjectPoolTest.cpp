/*
 * Checks two object pools that hand out ready-made copies by tag: ObjectPoolingManager, which
 * makes its copies bit by bit in real time, and ObjectPoolManager, which makes them within one
 * frame. Most tests build templates in memory, give them to a manager, step frames until the pools
 * exist and then call SpawnFromPool, watching which copy comes back, where it sits and when it
 * hides. The engine's log is captured into a member, so refusals can be checked by their exact
 * message. The last test loads the mission's own pool template instead and asks it for the effect
 * tags. Time matters throughout: filling follows real time, hiding follows game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "mission/NPCManager.h"
#include "mission/ObjectPoolManager.h"
#include "mission/ObjectPoolingManager.h"
#include "mission/PooledObject.h"
#include "mission/SpawnedObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "weapons/Bullet.h"
#include "support/EngineFixture.h"

namespace {
// A template built in memory: a root with the given components.
TemplateRef MakeTemplate(const std::string& name, JsonValue components) {
    // The reference is returned with its asset already set, so no file has to exist. The made-up
    // path still matters, as the pool's error messages quote it, for example "test/Plain has no
    // PooledObject".
    auto t = std::make_shared<Template>();
    t->path = "test/" + name;
    t->root = {{"name", name}, {"components", std::move(components)}};
    return TemplateRef{t->path, t};
}

// The argument is how long the copy stays shown, not how long it emits. Emission lasts 0.1 s at
// 100 a second, about ten particles, and each lives 0.3 s, so the burst is over after about 0.4 s,
// within the shortest showing used with it here (0.5 s).
JsonValue PooledFx(float duration) {
    return JsonValue::array({
        {{"type", "PooledObject"}, {"fields", {{"duration", duration}}}},
        {{"type", "ParticleSystem"},
         {"fields", {{"looping", false}, {"duration", 0.1}, {"rateOverTime", 100}, {"startLifetime", 0.3}}}},
    });
}

class ObjectPoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        // The log writes through this pointer into a member of the fixture, so the capture has to
        // end before the fixture is destroyed.
        Log::SetCapture(&log);
    }
    void TearDown() override {
        // Released before the base tears the engine down, so nothing logged from there on lands in
        // this test's list.
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
    }
    // The list is assigned after the component is added, so this relies on the manager reading its
    // records in a later frame and not while it is being added.
    ObjectPoolingManager* Manager(std::vector<Pool> pools) {
        SceneObject* o = scene->CreateObject("Pools");
        o->AddComponent<AudioSource>()->playOnAwake = false;
        auto* m = o->AddComponent<ObjectPoolingManager>();
        m->objectPoolList = std::move(pools);
        return m;
    }
    // Runs frames until every record has its pool (at most `limit` frames).
    void Fill(ObjectPoolingManager* m, int limit = 600) {
        // The loop compares the number of pools with the number of records, so it ends early only
        // if each record makes a pool of its own. With a rejected record or a repeated tag it
        // would run to the limit; tests with such records wait for a particular tag instead.
        for (int i = 0; i < limit && m->poolDictionary.size() < m->objectPoolList.size(); ++i) Frames(1);
    }
    // Compares whole lines, level prefix included; part of a message does not match.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(ObjectPoolTest, PoolsBecomeUsableOnlyOnceTheirLastCopyExists) {
    auto* m = Manager({{"A", MakeTemplate("A", PooledFx(2)), 4}, {"B", MakeTemplate("B", PooledFx(2)), 4}});
    // No frame has run yet, so even the first pool is missing: the answer is null and an info
    // line, not an error.
    EXPECT_EQ(m->SpawnFromPool("A", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(Logged("info: No pool with tag: A exists"));
    EXPECT_EQ(ObjectPoolingManager::Instance, m);

    // One copy per 0.05 s of real time: A is complete after about 0.2 s, B about 0.2 s later.
    Time::SetTimeScale(0.25f);  // filling runs in real time, so slow motion does not delay it
    // Six frames are 0.1 s, time for about two of A's four copies. A partly filled pool must not
    // be listed yet.
    for (int i = 0; i < 6; ++i) Frames(1);
    EXPECT_EQ(m->poolDictionary.count("A"), 0u);
    // Together with the six frames above this allows 0.3 s of real time, but only 0.075 s of game
    // time at quarter speed, so a fill that followed game time would not finish here.
    for (int i = 0; i < 12 && !m->poolDictionary.count("A"); ++i) Frames(1);
    ASSERT_EQ(m->poolDictionary.count("A"), 1u);
    EXPECT_EQ(m->poolDictionary.count("B"), 0u);
    log.clear();
    EXPECT_NE(m->SpawnFromPool("A", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(m->SpawnFromPool("B", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(Logged("info: No pool with tag: B exists"));
    // About 0.27 s, a little more than the 0.2 s that B's four copies take.
    Frames(16);
    EXPECT_EQ(m->poolDictionary.count("B"), 1u);

    // Copies wait hidden under the manager.
    int hidden = 0;
    for (Transform* child : m->transform().children())
        if (child->gameObject().GetComponent<PooledObject>() && !child->gameObject().activeSelf()) ++hidden;
    // Four copies of A and four of B make eight, less the one handed out.
    EXPECT_EQ(hidden, 7);  // one of A's is out
}

TEST_F(ObjectPoolTest, CopiesGoOutInTurnAndTheFourthOfThreeReusesTheFirst) {
    auto* m = Manager({{"Fx", MakeTemplate("Fx", PooledFx(1)), 3}});
    Fill(m);
    const glm::quat none(1, 0, 0, 0);
    std::vector<SceneObject*> out;
    // Each call uses its own x, so the fourth, at x = 3, shows that a reused copy is moved as well
    // as returned.
    for (int i = 0; i < 4; ++i) out.push_back(m->SpawnFromPool("Fx", glm::vec3(i, 0, 0), none));
    ASSERT_TRUE(out[0] && out[1] && out[2]);
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[1], out[2]);
    EXPECT_NE(out[0], out[2]);
    EXPECT_EQ(out[3], out[0]);
    EXPECT_EQ(out[3]->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(out[3]->activeSelf());
    EXPECT_EQ(m->poolDictionary["Fx"].size(), 3u);  // no pool grows

    // The reused copy's timer starts again from its new showing.
    Run(0.6);
    m->SpawnFromPool("Fx", glm::vec3(9, 0, 0), none);  // out[1] again, re-shown
    // 1.1 s after the first showings: out[0] and out[2] have passed their 1 s, while out[1], shown
    // again at 0.6 s, is only 0.5 s into its new showing. An old timer left running would have
    // hidden it too.
    Run(0.5);
    EXPECT_FALSE(out[0]->activeSelf());
    EXPECT_TRUE(out[1]->activeSelf());
    EXPECT_FALSE(out[2]->activeSelf());
    Run(0.6);
    EXPECT_FALSE(out[1]->activeSelf());
}

TEST_F(ObjectPoolTest, ACopyHidesAfterItsDurationOfGameTimeAndReturnsToItsPool) {
    auto* m = Manager({{"Fx", MakeTemplate("Fx", PooledFx(1)), 2}});
    SceneObject* holder = scene->CreateObject("Holder");
    SceneObject* wall = scene->CreateObject("Wall");
    // Away from the origin, so that world and local positions differ: a copy at world (5, 1, 0)
    // under the wall has the local position (0, 1, 0).
    wall->transform().SetPosition({5, 0, 0});
    Fill(m);
    const glm::quat none(1, 0, 0, 0);

    // Under a given parent while shown; back under the manager (its default pool) once hidden.
    SceneObject* a = m->SpawnFromPool("Fx", glm::vec3(5, 1, 0), none, &wall->transform());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().parent(), &wall->transform());
    EXPECT_EQ(a->transform().position(), glm::vec3(5, 1, 0));
    // A pool and duration handed over by Spawn win.
    SceneObject* b = m->SpawnFromPool("Fx", glm::vec3(0), none, &wall->transform());
    b->GetComponent<PooledObject>()->Spawn(&holder->transform(), 0.5f);
    // The copy was already showing when Spawn changed its duration, so it is switched off and on
    // to start a showing that uses the new value.
    b->SetActive(false);
    b->SetActive(true);  // shown again with the new duration

    Time::SetTimeScale(0.5f);
    // At half speed b's 0.5 s are over and a's 1 s is not. If the timers ran in real time, a would
    // be hidden as well.
    for (int i = 0; i < 66; ++i) Frames(1);  // 1.1 s real, 0.55 s of game time
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform().parent(), &holder->transform());
    // Run counts game time, which brings a to about 1.05 s, just past its duration.
    Run(0.5);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &m->transform());
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(5, 1, 0)), 1e-5f);  // the world pose stays
}

TEST_F(ObjectPoolTest, TheNormalFormPointsTheCopyForwardAlongTheNormal) {
    auto* m = Manager({{"Fx", MakeTemplate("Fx", PooledFx(1)), 1}});
    Fill(m);
    // Straight up and straight down are the awkward cases, since a look rotation built on the
    // world's up axis has no sideways direction there. The last normal has length 3, so the input
    // need not be normalised.
    const glm::vec3 normals[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0.3f, 0.5f, -0.8f}, {0, 0, 3}};
    for (const glm::vec3& n : normals) {
        SceneObject* o = m->SpawnFromPool("Fx", glm::vec3(1, 2, 3), n);
        ASSERT_TRUE(o);
        glm::vec3 f = o->transform().forward();
        EXPECT_NEAR(glm::dot(f, glm::normalize(n)), 1, 1e-4f) << n.x << "," << n.y << "," << n.z;
        // A broken rotation would show here as an up vector of the wrong length or as NaN, which
        // also fails the comparison.
        EXPECT_NEAR(glm::length(o->transform().up()), 1, 1e-4f);
        EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 3));
    }
    // No direction at all: no rotation rather than garbage.
    SceneObject* o = m->SpawnFromPool("Fx", glm::vec3(0), glm::vec3(0));
    EXPECT_NEAR(glm::dot(o->transform().forward(), glm::vec3(0, 0, 1)), 1, 1e-5f);
}

TEST_F(ObjectPoolTest, ACopyShownAgainReplaysItsParticles) {
    auto* m = Manager({{"Fx", MakeTemplate("Fx", PooledFx(0.5f)), 1}});
    Fill(m);
    SceneObject* o = m->SpawnFromPool("Fx", glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* ps = o->GetComponent<ParticleSystem>();
    Frames(3);
    EXPECT_GT(ps->particleCount(), 0);
    Run(1);  // burst over and the copy hidden
    ASSERT_FALSE(o->activeSelf());
    ASSERT_FALSE(ps->isEmitting());
    m->SpawnFromPool("Fx", glm::vec3(0, 0, 7), glm::quat(1, 0, 0, 0));
    Frames(3);
    EXPECT_TRUE(ps->isEmitting());
    ASSERT_GT(ps->particleCount(), 0);
    // The second showing is at z = 7, so a particle kept from the first one, near z = 0, would
    // fail.
    for (const Particle& p : ps->particles()) EXPECT_NEAR(p.position.z, 7, 0.5f);
}

TEST_F(ObjectPoolTest, CopiesDestroyedWithTheirParentDropOutOfTheTurn) {
    auto* m = Manager({{"Fx", MakeTemplate("Fx", PooledFx(5)), 2}});
    Fill(m);
    SceneObject* enemy = scene->CreateObject("Enemy");
    // The copy becomes a child of the enemy, so destroying the enemy destroys the copy too while
    // the pool still lists it.
    SceneObject* lost = m->SpawnFromPool("Fx", glm::vec3(0), glm::quat(1, 0, 0, 0), &enemy->transform());
    ASSERT_TRUE(lost);
    Destroy(enemy);
    Frames(1);
    SceneObject* first = m->SpawnFromPool("Fx", glm::vec3(0), glm::quat(1, 0, 0, 0));
    SceneObject* second = m->SpawnFromPool("Fx", glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);  // the one copy left
    Destroy(first);
    Frames(1);
    log.clear();
    // Once its last copy is gone, a pool answers like an unknown tag.
    EXPECT_EQ(m->SpawnFromPool("Fx", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(Logged("info: No pool with tag: Fx exists"));
}

TEST_F(ObjectPoolTest, RecordsThatCannotMakeAPoolAreReportedAndSkipped) {
    TemplateRef fx = MakeTemplate("Fx", PooledFx(1));
    TemplateRef other = MakeTemplate("Other", PooledFx(3));
    TemplateRef plain = MakeTemplate("Plain", JsonValue::array());
    // "Last" is valid and stands at the end, so once its pool exists the records before it have
    // been dealt with.
    auto* m = Manager({{"Dup", fx, 2}, {"Dup", other, 5}, {"Empty", fx, 0}, {"Plain", plain, 2}, {"None", {}, 2},
                       {"Last", fx, 1}});
    for (int i = 0; i < 300 && !m->poolDictionary.count("Last"); ++i) Frames(1);
    ASSERT_EQ(m->poolDictionary.count("Last"), 1u);

    // The first record of a tag holds; the later one makes no copies.
    EXPECT_EQ(m->poolDictionary["Dup"].size(), 2u);
    // The two Dup templates differ in duration, 1 against 3, which tells whose copies are in the
    // pool.
    EXPECT_FLOAT_EQ(m->poolDictionary["Dup"].front()->duration, 1);
    EXPECT_TRUE(Logged("error: Pool tag Dup is used by two pool records; the later one is ignored"));
    EXPECT_TRUE(Logged("error: Pool Plain: test/Plain has no PooledObject"));
    EXPECT_TRUE(Logged("error: Pool None has no template"));
    EXPECT_TRUE(Logged("error: Pool Empty has size 0; it makes no pool"));
    // The loop clears the log, so the error lines have to be checked before it.
    for (const char* tag : {"Empty", "Plain", "None"}) {
        EXPECT_EQ(m->poolDictionary.count(tag), 0u) << tag;
        log.clear();
        EXPECT_EQ(m->SpawnFromPool(tag, glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
        EXPECT_TRUE(Logged(std::string("info: No pool with tag: ") + tag + " exists"));
    }
    // Only the good records left copies behind.
    EXPECT_EQ(m->transform().childCount(), 3);
}

TEST_F(ObjectPoolTest, TheSimplePoolFillsAtOnceAndItsCopiesHideThemselves) {
    SceneObject* o = scene->CreateObject("SimplePools");
    auto* m = o->AddComponent<ObjectPoolManager>();
    // The template has no PooledObject. This pool does not need one: its copies turn up with a
    // SpawnedObject that the template does not list.
    TemplateRef plain = MakeTemplate("Crate", JsonValue::array({{{"type", "MeshRenderer"}, {"fields", JsonValue::object()}}}));
    m->objectPoolList = {{"Crate", plain, 2}, {"Nothing", plain, 0}};
    EXPECT_EQ(ObjectPoolManager::Instance, m);
    Frames(1);
    ASSERT_EQ(m->poolDictionary["Crate"].size(), 2u);
    EXPECT_TRUE(Logged("error: Pool Nothing has size 0; it makes no pool"));
    EXPECT_EQ(o->transform().childCount(), 2);

    // A quarter turn about y takes forward from +z to +x, which is checked below.
    SceneObject* a = m->SpawnFromPool("Crate", glm::vec3(1, 0, 0), QuatFromEuler({0, 90, 0}));
    SceneObject* b = m->SpawnFromPool("Crate", glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NEAR(glm::dot(a->transform().forward(), glm::vec3(1, 0, 0)), 1, 1e-4f);
    ASSERT_TRUE(a->GetComponent<SpawnedObject>());
    EXPECT_FLOAT_EQ(a->GetComponent<SpawnedObject>()->duration, 2);

    Run(1.9);
    EXPECT_TRUE(a->activeSelf());
    Run(0.2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // Shown again: the same self-hiding component, hiding 2 s after this showing.
    EXPECT_EQ(m->SpawnFromPool("Crate", glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0)), a);
    // Showing a copy again must not add a second timer component.
    EXPECT_EQ(a->GetComponents<SpawnedObject>().size(), 1u);
    Run(1.5);
    EXPECT_TRUE(a->activeSelf());
    Run(0.6);
    EXPECT_FALSE(a->activeSelf());

    EXPECT_EQ(m->SpawnFromPool("Barrel", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(Logged("info: No pool with tag: Barrel exists"));
}

// The mission's own pools, as the scene carries them: every tag the game asks for must hand out a
// copy that shows something.
TEST_F(ObjectPoolTest, TheMissionPoolsTemplateServesEveryEffectTag) {
    std::string error;
    ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;  // the enemies' bullets fly on a layer of their own
    auto pools = Assets::Load<Template>("templates/MissionPools", error);
    ASSERT_TRUE(pools) << error;
    SceneObject* root = SceneLoader::Instantiate(*pools, glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(root);
    auto* m = root->GetComponent<ObjectPoolingManager>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(root->GetComponent<NPCManager>());
    Fill(m);
    // Equal counts also mean that no tag is used twice.
    ASSERT_EQ(m->poolDictionary.size(), m->objectPoolList.size());
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("error:", 0) == 0; }));

    // EnemyBullet has to stay last, because the Bullet check below looks at the last copy shown.
    const char* tags[] = {"Hit", "HitAnything", "Wood", "Metal", "Shell", "Step", "Bullet", "EnemyBullet"};
    std::vector<SceneObject*> shown;
    for (const char* tag : tags) {
        SceneObject* o = m->SpawnFromPool(tag, glm::vec3(0, 1, 5), glm::vec3(0, 0, -1));
        ASSERT_TRUE(o) << tag;
        EXPECT_TRUE(o->GetComponent<PooledObject>()) << tag;
        shown.push_back(o);
    }
    EXPECT_TRUE(shown.back()->GetComponent<Bullet>());
    Frames(4);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        int particles = 0;
        for (ParticleSystem* ps : shown[i]->GetComponentsInChildren<ParticleSystem>()) particles += ps->particleCount();
        // Particles, a mesh or a trail anywhere under the copy will do, since the effects are
        // drawn in different ways.
        bool drawn = particles > 0 || shown[i]->GetComponentInChildren<MeshRenderer>() ||
                     shown[i]->GetComponentInChildren<TrailRenderer>();
        EXPECT_TRUE(drawn) << tags[i];
    }
    // Every effect is gone again within a few seconds.
    Run(2.1);
    // With the four frames above, each of these copies has about 2.17 s to hide, so a longer
    // duration in the template fails here under its tag.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_FALSE(shown[i]->activeSelf()) << tags[i];
}
}  // namespace
