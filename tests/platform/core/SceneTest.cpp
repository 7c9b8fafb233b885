/*
 * Runs the engine through whole frames and checks what scenes, objects, components and transforms
 * report afterwards. Probe components append each callback to the shared `calls` log, and the
 * tests clear it between steps so that a comparison covers only the latest step. The fixture makes
 * a scene before each test. Tests then change objects and move time on with `Frames(n)` or
 * `Engine::Step(seconds)`, because Start, the update phases and queued destroys take effect only
 * while a frame runs. Smaller component types cover interface lookup, overrides found through
 * bases and hidden overrides.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
// One log for all probes, so it also records the order between objects. It outlives a single test,
// which is why SetUp empties it.
std::vector<std::string> calls;

struct Probe : Component {
    // Read when a callback fires, not when the component is added. On an active object Awake and
    // OnEnable run inside AddComponent, so they are logged as "p" even if the caller renames the
    // probe on the same line.
    std::string tagName = "p";
    void Awake() override { calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { calls.push_back(tagName + ".OnEnable"); }
    void Start() override { calls.push_back(tagName + ".Start"); }
    void Update() override { calls.push_back(tagName + ".Update"); }
    void FixedUpdate() override { calls.push_back(tagName + ".FixedUpdate"); }
    void LateUpdate() override { calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tagName + ".OnDestroy"); }
};

// Not a Component itself, so getting here from a `Component*` needs a cast across the object, not
// just down it.
struct Damageable {
    virtual ~Damageable() = default;
    virtual void Hit() = 0;
};
struct Target : Component, Damageable {
    int hits = 0;
    void Hit() override { ++hits; }
};

// Interfaces placed before and after the Component base, and a callback overridden only by a base.
struct Armoured {
    virtual ~Armoured() = default;
    int armour = 3;
};
// With Armoured as the first base, the Component part does not normally sit at the start of the
// object. A type test that returned the same address without adjusting it would hand back a wrong
// pointer.
struct Heavy : Armoured, Target {
    int weight = 9;
};
struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};
struct QuietTicker : Ticker {};  // inherits Update
struct HiddenLate : Component {
    int lates = 0;
protected:
    // Protected, so outside code cannot name this override through HiddenLate. The engine must
    // still notice it and call it through the base.
    void LateUpdate() override { ++lates; }
};

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
        scene = &SceneManager::CreateScene("Test");
    }
    // Not owned here. The last test unloads this scene and does not touch the pointer afterwards.
    Scene* scene = nullptr;
};

TEST_F(SceneTest, LifecycleRunsInOrderOncePerPhase) {
    auto* o = scene->CreateObject("A");
    o->AddComponent<Probe>();
    // The object is active, so both calls have happened by the time AddComponent returns; Start
    // waits for the next step.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    Engine::Step(0.02);  // exactly one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    calls.clear();
    o->SetActive(false);
    // Two frames while inactive must add nothing to the log, and reactivation brings OnEnable
    // without a second Awake.
    Frames(2);
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
    calls.clear();
    Destroy(o);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    Engine::Step(0.001);
    // Only the last entry is checked, since the step may log other callbacks before the destroy at
    // its end.
    EXPECT_EQ(calls.back(), "p.OnDestroy");
}

TEST_F(SceneTest, InactiveObjectAwakesOnlyWhenActivatedAndChildrenFollowParent) {
    auto* parent = scene->CreateObject("Parent");
    auto* child = scene->CreateObject("Child", &parent->transform());
    // Deactivated before the probe is added, which holds Awake back. That leaves time to set the
    // name, so the later entries read "c" and not "p".
    parent->SetActive(false);
    child->AddComponent<Probe>()->tagName = "c";
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneTest, FixedStepsFollowScaledTimeAndAreCapped) {
    auto* o = scene->CreateObject("A");
    o->AddComponent<Probe>();
    // Gets Start out of the way before counting begins.
    Frames(1);
    calls.clear();
    Frames(60);
    // Sixty frames of 1/60 s make one second, and 1 / 0.02 gives 50 fixed steps. At half speed the
    // same frames cover 0.5 s and give 25.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.FixedUpdate"), 50);
    calls.clear();
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.FixedUpdate"), 25);
    calls.clear();
    Time::SetTimeScale(1);
    // At 0.02 s a step, five seconds would owe 250 fixed steps in one frame; the count may not
    // pass the cap.
    Engine::Step(5.0);  // a long hitch
    EXPECT_LE(std::count(calls.begin(), calls.end(), "p.FixedUpdate"), Time::kMaxFixedStepsPerFrame);
}

TEST_F(SceneTest, RefReadsNullAfterDestroyAndSlotReuseDoesNotRevive) {
    auto* o = scene->CreateObject("A");
    Ref<Target> ref = o->AddComponent<Target>();
    // A Ref typed on the interface has to go null with the object just as one typed on the
    // component does.
    Ref<Damageable> asInterface = o->GetComponent<Damageable>();
    ASSERT_TRUE(ref);
    ASSERT_TRUE(asInterface);
    Destroy(o);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asInterface);
    auto* again = scene->CreateObject("B");
    again->AddComponent<Target>();  // likely reuses the freed slots
    // A Ref that went by its slot alone would now point at the new Target.
    EXPECT_FALSE(ref);
}

// One frame's destroys go as one batch: a child queued beside its parent, and an object that
// OnDestroy destroys at once, each get their calls once; the parent's other children stay in order.
struct Chain : Probe {
    Ref<SceneObject> alsoDestroy;
    // Logs its own call first, then destroys another object while the batch is still being worked
    // through. The Ref yields null if that object is already gone, and the call is then skipped.
    void OnDestroy() override {
        Probe::OnDestroy();
        if (SceneObject* o = alsoDestroy.get()) SceneManager::DestroyImmediate(o);
    }
};

TEST_F(SceneTest, AFramesDestroysAreOneBatchWithEachCallOnce) {
    auto* holder = scene->CreateObject("Holder");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(scene->CreateObject("K" + std::to_string(i), &holder->transform()));
        kids.back()->AddComponent<Probe>()->tagName = "k" + std::to_string(i);
    }
    auto* grandchild = scene->CreateObject("G", &kids[1]->transform());
    grandchild->AddComponent<Probe>()->tagName = "g";
    auto* bystander = scene->CreateObject("Bystander");
    bystander->AddComponent<Probe>()->tagName = "b";
    // K3 now carries two probes, "k3" and "chain", and each must be called once.
    auto* chain = kids[3]->AddComponent<Chain>();
    chain->tagName = "chain";
    chain->alsoDestroy = bystander;
    Frames(1);
    calls.clear();
    Destroy(kids[1]);
    // Reachable twice: queued here, and also below K1, which is queued above.
    Destroy(grandchild);
    Destroy(kids[3]);
    Destroy(kids[4]);
    Frames(1);
    // "b" was never queued; it goes only because the chain's OnDestroy destroys it.
    for (const char* who : {"k1", "g", "k3", "chain", "k4", "b"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(who) + ".OnDestroy"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(who) + ".OnDisable"), 1);
    }
    std::vector<std::string> left;
    for (Transform* t : holder->transform().children()) left.push_back(t->gameObject().name);
    EXPECT_EQ(left, (std::vector<std::string>{"K0", "K2", "K5"}));
    // Nine objects were created; K1, G, K3, K4 and Bystander are gone, which leaves four.
    EXPECT_EQ(scene->objects().size(), 4u) << "the holder and its three children";
    EXPECT_FALSE(SceneManager::Find("Bystander"));
}

TEST_F(SceneTest, DelayedDestroyUsesScaledTime) {
    auto* o = scene->CreateObject("A");
    Ref<SceneObject> r = o;
    Destroy(o, 0.5f);
    // 29 frames of 1/60 s come to about 0.483 s, just short of the delay, and 31 come to about
    // 0.517 s. Frame 30 is not checked, so rounding at exactly 0.5 s cannot decide the result.
    Frames(29);
    EXPECT_TRUE(r);
    Frames(2);
    EXPECT_FALSE(r);
}

TEST_F(SceneTest, FindsComponentsByInterfaceInChildrenAndParents) {
    auto* root = scene->CreateObject("Root");
    auto* mid = scene->CreateObject("Mid", &root->transform());
    auto* leaf = scene->CreateObject("Leaf", &mid->transform());
    leaf->AddComponent<Target>();
    root->AddComponent<Probe>();
    EXPECT_NE(root->GetComponentInChildren<Damageable>(), nullptr);
    EXPECT_NE(leaf->GetComponentInParent<Probe>(), nullptr);
    // GetComponent looks at the object itself only; the Target is two levels down.
    EXPECT_EQ(root->GetComponent<Damageable>(), nullptr);
    // Makes the leaf inactive through its parent. The search from the root then skips it unless
    // inactive objects are asked for, while FindPath still reaches it.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Damageable>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Damageable>(true), nullptr);
    EXPECT_EQ(SceneManager::FindPath("/Root/Mid/Leaf"), leaf);
    EXPECT_EQ(SceneManager::Find("Leaf"), nullptr) << "inactive objects are not found by name";
}

TEST_F(SceneTest, TypeTestsAgreeWithDynamicCastWhateverTheBaseOrder) {
    auto* o = scene->CreateObject("O");
    auto* heavy = o->AddComponent<Heavy>();
    auto* target = o->AddComponent<Target>();
    // A second Heavy at another address: an answer remembered for the type must still give each
    // object its own pointer.
    auto* other = scene->CreateObject("P")->AddComponent<Heavy>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the remembered answers
        for (Component* c : {static_cast<Component*>(heavy), static_cast<Component*>(target),
                             static_cast<Component*>(other)}) {
            EXPECT_EQ(c->As<Damageable>(), dynamic_cast<Damageable*>(c));
            EXPECT_EQ(c->As<Armoured>(), dynamic_cast<Armoured*>(c));
            EXPECT_EQ(c->As<Heavy>(), dynamic_cast<Heavy*>(c));
            EXPECT_EQ(c->As<Probe>(), nullptr);
        }
    }
    // Reads a field through the returned pointer, which gives 3 only if the address was adjusted
    // to the Armoured part.
    EXPECT_EQ(other->As<Armoured>()->armour, 3);
    // Results come in the order the components were added.
    EXPECT_EQ(o->GetComponents<Damageable>(), (std::vector<Damageable*>{heavy, target}));
    EXPECT_EQ(o->GetComponents<Armoured>(), (std::vector<Armoured*>{heavy}));
    EXPECT_EQ(o->GetComponent<Transform>(), &o->transform());
}

TEST_F(SceneTest, PhasesReachOverridesDeclaredInBasesOrHidden) {
    auto* o = scene->CreateObject("O");
    auto* quiet = o->AddComponent<QuietTicker>();
    auto* hidden = o->AddComponent<HiddenLate>();
    // Built by type name as a scene file does, for a type the registry does not know.
    auto* loose = static_cast<Ticker*>(o->Attach(std::make_unique<QuietTicker>()));
    o->AddComponent<Target>();
    Frames(3);
    EXPECT_EQ(quiet->ticks, 3);
    EXPECT_EQ(loose->ticks, 3);
    EXPECT_EQ(hidden->lates, 3);
    EXPECT_FALSE(o->GetComponent<Target>()->Overrides(Callbacks::All));
    EXPECT_EQ(o->callbacks(), Callbacks::All) << "the unregistered type counts as overriding everything";
    // Destroys the one component, not its object. The object's mask must then shrink to what
    // QuietTicker and HiddenLate override, as Target adds nothing.
    Destroy(loose);
    Frames(1);
    EXPECT_EQ(o->callbacks(), Callbacks::Update | Callbacks::LateUpdate);
    EXPECT_EQ(quiet->ticks, 4);
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
    auto* parent = scene->CreateObject("P");
    auto* child = scene->CreateObject("C", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 1});
    // A 90 degree turn about Y carries the child's local +Z onto world +X, so its offset (0, 0, 1)
    // becomes (1, 0, 0) and its position (11, 0, 0).
    glm::vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(child->transform().forward().x, 1, 1e-4);
    glm::vec3 back = parent->transform().InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1, 1e-4);
    child->transform().SetParent(nullptr);  // keeps the world pose
    EXPECT_NEAR(child->transform().position().x, 11, 1e-4);
    // Three different angles, so that a swapped axis or a wrong rotation order shows in the round
    // trip.
    glm::vec3 e = QuatFromEuler({30, 45, 10}) == glm::quat() ? glm::vec3() : EulerFromQuat(QuatFromEuler({30, 45, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

// World poses are remembered between asks; every change up the chain must still show at once.
TEST_F(SceneTest, WorldPosesFollowEveryChangeUpTheChain) {
    auto* a = scene->CreateObject("A");
    auto* b = scene->CreateObject("B", &a->transform());
    auto* c = scene->CreateObject("C", &b->transform());
    auto* other = scene->CreateObject("Other");
    other->transform().SetPosition({0, 50, 0});
    b->transform().SetLocalPosition({0, 0, 1});
    c->transform().SetLocalPosition({0, 0, 1});
    Transform& leaf = c->transform();
    auto near = [](glm::vec3 got, glm::vec3 want) { return glm::length(got - want) < 1e-4f; };
    EXPECT_TRUE(near(leaf.position(), {0, 0, 2}));
    a->transform().SetPosition({5, 0, 0});  // the root moves
    EXPECT_TRUE(near(leaf.position(), {5, 0, 2}));
    // The offset (0, 0, 2) turns to (2, 0, 0), and 5 + 2 gives 7.
    a->transform().SetEulerAngles({0, 90, 0});  // the root turns
    EXPECT_TRUE(near(leaf.position(), {7, 0, 0}));
    EXPECT_NEAR(leaf.forward().x, 1, 1e-4);
    // Scaling B stretches C's offset from 1 to 2 but leaves B's own offset alone: 5 + 1 + 2 = 8.
    b->transform().SetLocalScale({2, 2, 2});  // the middle grows
    EXPECT_TRUE(near(leaf.position(), {8, 0, 0}));
    // False keeps the local pose instead of the world pose. Under the unturned new parent, B sits
    // at z 1 and C two further on, at z 3.
    b->transform().SetParent(&other->transform(), false);  // the middle moves house
    EXPECT_TRUE(near(leaf.position(), {0, 50, 3}));
    EXPECT_NEAR(leaf.forward().z, 1, 1e-4);
    other->transform().SetLocalPosition({1, 50, 0});
    EXPECT_TRUE(near(leaf.position(), {1, 50, 3}));
    // The matrix's fourth column holds the translation, so matrix and position must agree.
    EXPECT_TRUE(near(glm::vec3(leaf.localToWorldMatrix()[3]), leaf.position()));
}

// The answer is remembered between asks; flags and parent links anywhere above must still show at once.
TEST_F(SceneTest, ActiveInHierarchyFollowsFlagsAndParentLinks) {
    auto* root = scene->CreateObject("Root");
    auto* mid = scene->CreateObject("Mid", &root->transform());
    auto* leaf = scene->CreateObject("Leaf", &mid->transform());
    auto* elsewhere = scene->CreateObject("Elsewhere");
    EXPECT_TRUE(leaf->activeInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->transform().SetParent(&elsewhere->transform());  // out from under the inactive root
    EXPECT_TRUE(leaf->activeInHierarchy());
    // This way of setting the flag must refresh the remembered answer below it too.
    elsewhere->SetActiveSilently(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    elsewhere->SetActiveSilently(true);
    leaf->transform().SetParent(&mid->transform());  // back under it
    EXPECT_FALSE(leaf->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Takes the leaf along, so the old root's flag no longer reaches either of them.
    mid->transform().SetParent(nullptr);
    root->SetActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "no longer below the root";
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveUnload) {
    auto* keep = scene->CreateObject("Keep");
    auto* child = scene->CreateObject("Child", &keep->transform());
    Ref<SceneObject> keptChild = child;
    Ref<SceneObject> gone = scene->CreateObject("Gone");
    // Names only the parent; the child has to move with it to outlive the unload.
    DontDestroyOnLoad(keep);
    SceneManager::UnloadScene(scene);
    EXPECT_TRUE(keptChild);
    // No frame runs in between, so the objects must be gone when UnloadScene returns.
    EXPECT_FALSE(gone);
    EXPECT_EQ(&keep->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(SceneManager::FindPath("/Keep/Child"), child);
}
}  // namespace
