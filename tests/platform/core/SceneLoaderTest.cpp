/*
 * Writes small scene, template and part files into a temporary folder, loads them and checks the
 * objects built, the error texts or the dumped state. Relay is a component registered for these
 * tests; its fields cover plain values, references, templates and events, and its operations leave
 * traces that show whether a bound call arrived. The fixture sets the asset root, layers and build
 * list from its folder before a test, because the loader reads them as shared state. LoadNow
 * finishes within the call, while the other scene loads need Engine::Step to move on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// Events in one Relay can be bound to the operations of another, so a test fires onFire or onScore
// on the first and reads count and heard on the second.
struct Relay : Component {
    int count = 0;
    float speed = 1;
    std::string label;
    std::vector<int> numbers;
    Ref<SceneObject> partner;
    Ref<Relay> other;
    TemplateRef spawn;
    EventList<> onFire;
    EventList<int> onScore;
    // Calls in the order they arrived. It is not listed in Describe, so scene files cannot set it.
    std::vector<std::string> heard;
    // Adds up instead of overwriting, so the result shows every call that reached it and with
    // which argument.
    void Add(int n) { count += n; }
    void Say(const std::string& s) { heard.push_back(s); }
    void Poke() { heard.push_back("poke"); }
    // The names given here are the ones the JSON uses: "count" under "fields", "Relay.Add" as an
    // "op". A name that is not listed makes the load fail, as the cuont and Relay.Fly cases show.
    static void Describe(TypeBuilder<Relay>& t) {
        t.Field("count", &Relay::count)
            .Field("speed", &Relay::speed)
            .Field("label", &Relay::label)
            .Field("numbers", &Relay::numbers)
            .Field("partner", &Relay::partner)
            .Field("other", &Relay::other)
            .Field("spawn", &Relay::spawn)
            .Field("onFire", &Relay::onFire)
            .Field("onScore", &Relay::onScore)
            .Op("Add", &Relay::Add)
            .Op("Say", &Relay::Say)
            .Op("Poke", &Relay::Poke);
    }
};
}  // namespace
// Lets scene files ask for this component with "type": "Relay"; an unregistered name fails as an
// unknown component type.
NF_REGISTER(Relay)

namespace {
class SceneLoaderTest : public EngineFixture {
protected:
    // The files must be written before the two loads that read them. They name layer 9 Player and
    // give Boot build index 0 and Second index 1, numbers that later tests rely on.
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "scenes");
        std::filesystem::create_directories(dir.path() / "templates");
        Write("build.json", R"({"scenes": ["Boot", "Second"]})");
        Write("project.json", R"({"layers": {"9": "Player"}, "tags": ["Player"]})");
        std::string e;
        ASSERT_TRUE(Layers::LoadProjectSettings(e)) << e;
        ASSERT_TRUE(SceneLoader::LoadBuildList(e)) << e;
        // Tests reuse file names such as templates/Crate with different content, so a template
        // cached by an earlier test would hide the new file.
        Assets::ClearCache<Template>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Assets::ClearCache<Template>();
    }
    // Replaces a file of the same name, which the case loops rely on, and closes it at the end of
    // the statement so that a load can follow at once. The folder must exist already, as ofstream
    // creates none.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Pastes the objects in as raw JSON: Scene("Boot", "[]") writes {"scene": "Boot", "objects":
    // []}. Nothing is escaped or checked here, so faulty content reaches the loader unchanged.
    void Scene(const std::string& name, const std::string& objects) {
        Write("scenes/" + name + ".json", R"({"scene": ")" + name + R"(", "objects": )" + objects + "}");
    }
    TempFolder dir;
};

TEST_F(SceneLoaderTest, FieldsReferencesAndBindingsResolveAtLoad) {
    Scene("Boot", R"([
      {"name": "A", "tag": "Player", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Relay", "fields": {
          "count": 2, "speed": 0.5, "label": "alpha", "numbers": [1, 2],
          "partner": "/B/Child", "other": "/B",
          "onFire": [{"target": "/B", "op": "Relay.Add", "args": [5]},
                     {"target": "/B", "op": "Relay.Say", "args": ["fired"]},
                     {"target": "/B/Child", "op": "SceneObject.SetActive", "args": [false]}],
          "onScore": [{"target": "/B", "op": "Relay.Add"}]}}]},
      {"name": "B", "components": [{"type": "Relay"}], "children": [{"name": "Child"}]}
    ])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    auto* a = SceneManager::FindPath("/A")->GetComponent<Relay>();
    auto* b = SceneManager::FindPath("/B")->GetComponent<Relay>();
    ASSERT_TRUE(a && b);
    // The file says "Player"; the number comes from the layer table in project.json.
    EXPECT_EQ(a->gameObject().layer, 9);
    EXPECT_EQ(a->gameObject().tag, "Player");
    EXPECT_NEAR(a->transform().position().y, 2, 1e-5);
    // A turn of 90 degrees about y takes forward to +x.
    EXPECT_NEAR(a->transform().forward().x, 1, 1e-5);
    EXPECT_EQ(a->count, 2);
    EXPECT_EQ(a->numbers, (std::vector<int>{1, 2}));
    // B stands after A in the file, so paths can be resolved only once all the objects exist.
    EXPECT_EQ(a->partner.get(), SceneManager::FindPath("/B/Child"));
    // The same kind of path fills a component reference: "/B" gives the Relay on B because the
    // field is a Ref<Relay>.
    EXPECT_EQ(a->other.get(), b);
    // One Invoke runs all three bindings: Add(5) takes B's count from 0 to 5, Say records its
    // text, and SetActive(false) switches the child off.
    a->onFire.Invoke();
    EXPECT_EQ(b->count, 5);
    EXPECT_EQ(b->heard, (std::vector<std::string>{"fired"}));
    EXPECT_FALSE(SceneManager::FindPath("/B/Child")->activeSelf());
    a->onScore.Invoke(7);  // no fixed args: the raiser's pass through
    // The 5 from onFire plus the 7 passed by the raiser.
    EXPECT_EQ(b->count, 12);
    // From the step on, b points at a destroyed component and must not be used. a->other is a Ref,
    // so it reads as empty instead of dangling.
    Destroy(&b->gameObject());
    Engine::Step(Engine::kHeadlessFrame);
    a->onFire.Invoke();  // a dead target is skipped
    EXPECT_FALSE(a->other);
}

TEST_F(SceneLoaderTest, EveryLoadErrorNamesTheFileAndTheField) {
    struct Case {
        const char* objects;
        // A std::string because the model case builds its text from the temporary folder's path.
        // The messages spell out the place: A.components[0](Relay).fields.count is object,
        // component index, type and field.
        std::string expect;
    } cases[] = {
        {R"([{"name": "A", "components": [{"type": "NoSuchType"}]}])", "A.components[0]: unknown component type NoSuchType"},
        {R"([{"name": "A", "components": [{"type": "Relay", "fields": {"cuont": 1}}]}])", "cuont: unknown field of Relay"},
        {R"([{"name": "A", "components": [{"type": "Relay", "fields": {"count": "x"}}]}])", "A.components[0](Relay).fields.count: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "Relay", "fields": {"other": "/Nowhere"}}]}])", "other: no object at /Nowhere"},
        {R"([{"name": "A", "components": [{"type": "Relay", "fields": {"onFire": [{"target": "/A", "op": "Relay.Fly"}]}}]}])", "Relay has no operation Fly"},
        {R"([{"name": "A", "components": [{"type": "Relay", "fields": {"onFire": [{"target": "/A", "op": "Relay.Add", "args": ["x"]}]}}]}])", "expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "Relay", "fields": {"onFire": [{"target": "/A", "op": "Relay.Add"}]}}]}])", "Relay.Add takes 1 arguments"},
        {R"([{"name": "A", "layer": "Nope"}])", "A.layer: unknown layer Nope"},
        {R"([{"name": "A", "tag": "Nope"}])", "A.tag: unknown tag Nope"},
        {R"([{"name": "A", "colour": 1}])", "colour: unknown key"},
        {R"([{"name": "A", "template": "templates/Missing"}])", "Missing.json: cannot be read"},
        {R"([{"name": "A", "components": [{"type": "Relay", "fields": {"spawn": "templates/Broken"}}]}])", "Broken.json: Inner.components[0]: unknown component type Nope"},
        // A count that asks for the impossible is refused here rather than exhausting memory in play.
        {R"([{"name": "A", "components": [{"type": "DrawProjection", "fields": {"numPoints": 2147483647}}]}])", "A.components[0](DrawProjection).fields.numPoints: 2147483647 is outside 0 to 10000"},
        {R"([{"name": "A", "components": [{"type": "ObjectPoolManager", "fields": {"objectPoolList": [{"tag": "x", "size": -5}]}}]}])", "size: -5 is outside 0 to 10000"},
        {R"([{"name": "A", "components": [{"type": "MeshRenderer", "fields": {"model": "models/Broken"}}]}])", "A.components[0](MeshRenderer).fields.model: " + (dir.path() / "models/Broken.glb").string() + ": header: not a glTF binary"},
    };
    // The cases refer to these broken files, so they are written before the loop.
    // templates/Missing is left unwritten, since its case expects a file that cannot be read.
    Write("templates/Broken.json", R"({"root": {"name": "Inner", "components": [{"type": "Nope"}]}})");
    std::filesystem::create_directories(dir.path() / "models");
    Write("models/Broken.glb", "a model file that is only words, and so no glTF binary");
    for (auto& c : cases) {
        Scene("Boot", c.objects);
        std::string error;
        EXPECT_FALSE(SceneLoader::LoadNow("Boot", error)) << c.objects;
        // The scene file is named even when the fault lies in something it uses: the
        // templates/Broken case must mention both Boot.json and Broken.json.
        EXPECT_NE(error.find("Boot.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "wanted: " << c.expect << "\n got: " << error;
        // No scene was loaded before the loop, so an active scene here could only come from the
        // failed load.
        EXPECT_EQ(SceneManager::ActiveScene(), nullptr) << "a failed load leaves nothing half-built";
    }
}

TEST_F(SceneLoaderTest, TemplatesCopyWithTheirOwnReferences) {
    // "Lid" has no leading slash: inside a template, names are looked up from the template's root,
    // while "/B" in a scene is looked up from the scene's top.
    Write("templates/Crate.json", R"({"root": {"name": "Crate", "components": [
        {"type": "Relay", "fields": {"partner": "Lid", "onFire": [{"target": "Lid", "op": "Relay.Poke"}]}}],
        "children": [{"name": "Lid", "components": [{"type": "Relay"}]}]}})");
    // "set" overrides fields in this one placed copy, with the path counted from the copy's root.
    // The template itself keeps its empty label.
    Scene("Boot", R"([{"name": "Spawner", "components": [{"type": "Relay", "fields": {"spawn": "templates/Crate"}}]},
                      {"template": "templates/Crate", "name": "Placed", "position": [5, 0, 0],
                       "set": [{"path": "Lid", "type": "Relay", "fields": {"label": "placed lid"}}]}])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    auto* placedLid = SceneManager::FindPath("/Placed/Lid");
    ASSERT_TRUE(placedLid);
    EXPECT_EQ(placedLid->GetComponent<Relay>()->label, "placed lid");
    auto* spawner = SceneManager::FindPath("/Spawner")->GetComponent<Relay>();
    // Two copies of one template, so that a reference shared between them would show up below.
    SceneObject* a = Instantiate(spawner->spawn, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    SceneObject* b = Instantiate(spawner->spawn, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    auto* ra = a->GetComponent<Relay>();
    EXPECT_EQ(ra->partner.get(), &a->transform().GetChild(0)->gameObject()) << "each copy points at its own lid";
    // The binding was copied too and must reach this copy's lid alone: a's lid hears one poke and
    // b's hears none.
    ra->onFire.Invoke();
    EXPECT_EQ(a->transform().GetChild(0)->gameObject().GetComponent<Relay>()->heard.size(), 1u);
    EXPECT_TRUE(b->transform().GetChild(0)->gameObject().GetComponent<Relay>()->heard.empty());
    // The template would give 0, so a 9 in the copy proves that it was made from the live object.
    ra->count = 9;
    SceneObject* copy = SceneLoader::Instantiate(*a, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Relay>()->count, 9) << "a live copy keeps current values";
    // References inside the copied object move to the copy's own child; without that, the copy
    // would still point at a's lid.
    EXPECT_EQ(copy->GetComponent<Relay>()->partner.get(), &copy->transform().GetChild(0)->gameObject());
}

// A template made from another one (its root is a copy of the other) adds objects of its own and names
// them from its root, as the other names its own.
TEST_F(SceneLoaderTest, ATemplateBuiltOnAnotherNamesItsOwnAddedObjects) {
    Write("templates/Crate.json", R"({"root": {"name": "Crate", "components": [
        {"type": "Relay", "fields": {"partner": "Lid"}}],
        "children": [{"name": "Lid", "components": [{"type": "Relay"}]}]}})");
    // An empty "path" means the root. The Relay there comes from Crate and keeps the partner set
    // by Crate, while "other" is filled in with an object that only BigCrate adds.
    Write("templates/BigCrate.json", R"({"root": {"template": "templates/Crate", "name": "BigCrate",
        "children": [{"name": "Strap", "components": [{"type": "Relay"}]}],
        "set": [{"path": "", "type": "Relay", "fields": {"other": "Strap"}}]}})");
    std::string error;
    auto big = Assets::Load<Template>("templates/BigCrate", error);
    ASSERT_TRUE(big) << error;
    // This test loads no scene file, so it makes a scene for the copy to be placed in.
    SceneManager::SetActiveScene(&SceneManager::CreateScene("Test"));
    SceneObject* a = SceneLoader::Instantiate(*big, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a);
    auto* r = a->GetComponent<Relay>();
    EXPECT_EQ(r->partner.get(), &a->transform().Find("Lid")->gameObject()) << "the inner template's own name";
    ASSERT_TRUE(r->other);
    EXPECT_EQ(&r->other->gameObject(), &a->transform().Find("Strap")->gameObject()) << "the outer one's";
}

// A part is shared by several scenes: its absolute references resolve against each including scene.
TEST_F(SceneLoaderTest, ScenePartsBuildInPlaceAndResolveAgainstTheirScene) {
    std::filesystem::create_directories(dir.path() / "parts");
    // The part holds no "/Level" of its own; the path can be resolved only within a scene that
    // includes the part.
    Write("parts/Rig.json", R"({"part": "Rig", "objects": [
        {"name": "Hub", "components": [{"type": "Relay", "fields": {"partner": "/Level",
            "onFire": [{"target": "/Level", "op": "Relay.Poke"}]}}],
         "children": [{"name": "Panel", "components": [{"type": "Relay", "fields": {"label": "shared"}}]}]}]})");
    // The part's objects land at the scene's top level, hence "/Hub" with no object for the part
    // above it. The "set" applies to this inclusion alone.
    Scene("Boot", R"([{"include": "parts/Rig", "set": [{"path": "Hub/Panel", "type": "Relay", "fields": {"label": "boot's"}}]},
                      {"name": "Level", "components": [{"type": "Relay"}]}])");
    // The count of 2 marks this scene's Level, so the test can tell which Level the hub was linked
    // to.
    Scene("Second", R"([{"include": "parts/Rig"}, {"name": "Level", "components": [{"type": "Relay", "fields": {"count": 2}}]}])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    auto* hub = SceneManager::FindPath("/Hub")->GetComponent<Relay>();
    EXPECT_EQ(hub->partner.get(), SceneManager::FindPath("/Level"));
    EXPECT_EQ(SceneManager::FindPath("/Hub/Panel")->GetComponent<Relay>()->label, "boot's");
    hub->onFire.Invoke();
    EXPECT_EQ(SceneManager::FindPath("/Level")->GetComponent<Relay>()->heard.size(), 1u);
    // Replaces Boot, so hub is stale from here on and the objects are looked up afresh.
    ASSERT_TRUE(SceneLoader::LoadNow("Second", error)) << error;
    // Boot's override must not have leaked into the shared part.
    EXPECT_EQ(SceneManager::FindPath("/Hub/Panel")->GetComponent<Relay>()->label, "shared");
    EXPECT_EQ(SceneManager::FindPath("/Hub")->GetComponent<Relay>()->partner->GetComponent<Relay>()->count, 2);

    Write("parts/Nested.json", R"({"objects": [{"include": "parts/Rig"}]})");
    Write("parts/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Relay", "fields": {"other": "/Nowhere"}}]}]})");
    struct Case {
        const char* objects;
        // The file that must be blamed is the one where the fault is written: the part for its own
        // bad reference, but Boot.json for a bad "set" path or key beside the include.
        const char* file;
        const char* expect;
    } cases[] = {
        {R"([{"include": "parts/Missing"}])", "Missing.json", "cannot be read"},
        {R"([{"include": "parts/Nested"}])", "Nested.json", "a part cannot include another part"},
        {R"([{"include": "parts/Broken"}])", "Broken.json", "other: no object at /Nowhere"},
        {R"([{"include": "parts/Rig", "set": [{"path": "Hub/Lid", "type": "Relay"}]}, {"name": "Level"}])", "Boot.json", "no object Hub/Lid in the part"},
        {R"([{"include": "parts/Rig", "name": "X"}])", "Boot.json", "name: unknown key"},
    };
    // The active scene is not checked here, unlike in the other loops, because Second was loaded
    // before the first failing case.
    for (auto& c : cases) {
        Scene("Boot", c.objects);
        EXPECT_FALSE(SceneLoader::LoadNow("Boot", error)) << c.objects;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "wanted: " << c.expect << "\n got: " << error;
    }
}

// Each of these once overflowed the stack; now each fails its load with the file and the field.
TEST_F(SceneLoaderTest, RunawayNestingFailsTheLoadWithAMessage) {
    // Wraps inner in the given number of open and close pairs: nested(2, "[", "1", "]") gives
    // [[1]].
    auto nested = [](int levels, const std::string& open, const std::string& inner, const std::string& close) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += open;
        s += inner;
        for (int i = 0; i < levels; ++i) s += close;
        return s;
    };
    Write("templates/Self.json", R"({"root": {"name": "S", "children": [{"template": "templates/Self"}]}})");
    Write("templates/Ping.json", R"({"root": {"name": "P", "children": [{"template": "templates/Pong"}]}})");
    Write("templates/Pong.json", R"({"root": {"name": "Q", "children": [{"template": "templates/Ping"}]}})");
    Write("templates/DeepValue.json",
          R"({"root": {"name": "D", "components": [{"type": "Relay", "fields": {"numbers": )" +
              nested(150000, "[", "1", "]") + "}}]}}");
    // Seventeen templates, each including the next.
    for (int i = 0; i < 17; ++i)
        Write("templates/Chain" + std::to_string(i) + ".json",
              R"({"root": {"name": "C", "children": [{"template": "templates/Chain)" + std::to_string(i + 1) +
                  R"("}]}})");
    // Chain17 includes nothing, so the chain is complete and finite. Chain0 to Chain16 make 17
    // inclusions, one over the limit of 16, and the failure comes from depth and not from a
    // missing file or a loop.
    Write("templates/Chain17.json", R"({"root": {"name": "End"}})");
    // A hundred copies of a hundred copies of a hundred: a million objects, refused before any is built.
    auto hundred = [](const std::string& inner) {
        std::string children;
        // The comma goes before every entry but the first, as JSON allows none after the last.
        for (int i = 0; i < 100; ++i) children += (i ? "," : "") + std::string(R"({"template": "templates/)") + inner + R"("})";
        return R"({"root": {"name": "H", "children": [)" + children + "]}}";
    };
    // Counts 1 root, 100 copies of Hundred1, 10,000 of Hundred2 and 1,000,000 leaves, 1,010,101
    // objects in all, from four small files.
    Write("templates/Hundred0.json", hundred("Hundred1"));
    Write("templates/Hundred1.json", hundred("Hundred2"));
    Write("templates/Hundred2.json", hundred("Leaf"));
    Write("templates/Leaf.json", R"({"root": {"name": "L"}})");
    // Two templates 60 objects deep, the second inside the first's innermost object.
    std::string tall = nested(59, R"({"name": "T", "children": [)", R"({"name": "T"})", "]}");
    // The innermost entry is the root of Tall, so the depth is 59 + 60 = 119. Each template alone
    // stays under the limit of 100; only the sum across the inclusion breaks it.
    std::string tower =
        nested(59, R"({"name": "W", "children": [)", R"({"template": "templates/Tall"})", "]}");
    Write("templates/Tall.json", R"({"root": )" + tall + "}");
    Write("templates/Tower.json", R"({"root": )" + tower + "}");
    // Two limits are told apart. An object with children takes two JSON levels, its braces and its
    // list, so 110 of them need about 222 levels, pass the limit of 256 and fail on the 100 object
    // levels. 20,000 of them fail on the JSON limit first. Long paths are cut after a few steps
    // and end in "...".
    struct Case {
        std::string objects;
        const char* expect;
    } cases[] = {
        {R"([{"name": "A", "template": "templates/Self"}])",
         "a template includes itself: templates/Self -> templates/Self"},
        {R"([{"name": "A", "template": "templates/Ping"}])",
         "a template includes itself: templates/Ping -> templates/Pong -> templates/Ping"},
        {R"([{"name": "A", "template": "templates/DeepValue"}])",
         "DeepValue.json: root.components[0].fields.numbers[0][0][0]...: nested deeper than 256 levels"},
        {"[" + nested(20000, R"({"name": "O", "children": [)", "", "]}") + "]",
         "Boot.json: objects[0].children[0].children[0].children[0]...: nested deeper than 256 levels"},
        {"[" + nested(110, R"({"name": "O", "children": [)", "", "]}") + "]",
         "O.children[0]: objects nested deeper than 100 levels"},
        {R"([{"name": "A", "template": "templates/Chain0"}])", "templates included more than 16 deep"},
        {R"([{"name": "A", "template": "templates/Hundred0"}])",
         "Hundred0.json: root: the template makes 1010101 objects; one load makes at most 1000000"},
        {R"([{"name": "A", "template": "templates/Tower"}])",
         "T.children[0]: objects nested deeper than 100 levels"},
    };
    for (auto& c : cases) {
        Scene("Boot", c.objects);
        std::string error;
        EXPECT_FALSE(SceneLoader::LoadNow("Boot", error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << "wanted: " << c.expect << "\n got: " << error;
        EXPECT_EQ(SceneManager::ActiveScene(), nullptr);
    }
    // A broken template that names itself stays broken on the next load.
    Write("templates/BrokenSpawner.json", R"({"root": {"name": "S", "components": [
        {"type": "Relay", "fields": {"spawn": "templates/BrokenSpawner"}}, {"type": "Nope"}]}})");
    // Tried twice because the template meets its own name while it is still loading. An entry left
    // in the cache by the failed first attempt would let the second one succeed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        EXPECT_FALSE(Assets::Load<Template>("templates/BrokenSpawner", error)) << attempt;
        EXPECT_NE(error.find("unknown component type Nope"), std::string::npos) << error;
    }
    // Naming itself in a field (to spawn copies later) is no inclusion.
    Write("templates/Spawner.json",
          R"({"root": {"name": "S", "components": [{"type": "Relay", "fields": {"spawn": "templates/Spawner"}}]}})");
    Scene("Boot", R"([{"name": "A", "template": "templates/Spawner"}])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    auto* relay = SceneManager::FindPath("/A")->GetComponent<Relay>();
    ASSERT_TRUE(relay->spawn);
    // Makes one copy. Its spawn field merely refers to the template, so no further copies follow.
    EXPECT_TRUE(Instantiate(relay->spawn));
}

TEST_F(SceneLoaderTest, BackgroundLoadReportsProgressAndSwitchesWhenAllowed) {
    Scene("Boot", R"([{"name": "Old", "components": [{"type": "Relay"}]}])");
    Scene("Second", R"([{"name": "New", "components": [{"type": "Relay"}]}])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    // A Ref reads as empty once its object is destroyed, so it can be tested after the switch,
    // when a plain pointer would dangle.
    Ref<SceneObject> old = SceneManager::FindPath("/Old");
    // Index 1 is Second in build.json.
    auto op = SceneManager::LoadSceneAsync(1);
    // While this is false, the load prepares the new scene but must stop at a progress of 0.9.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    // More frames than this small scene needs, so the load has time to reach 0.9 and is then seen
    // to wait there.
    for (int i = 0; i < 10; ++i) {
        Engine::Step(Engine::kHeadlessFrame);
        seen.push_back(op->progress);
    }
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_TRUE(old) << "the old scene plays on until activation";
    EXPECT_EQ(SceneManager::Find("New"), nullptr) << "the new scene stays dormant";
    op->allowSceneActivation = true;
    // One frame after permission is given must be enough to finish the switch.
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Second");
    EXPECT_EQ(SceneManager::ActiveScene()->buildIndex, 1);
    EXPECT_NE(SceneManager::Find("New"), nullptr);
    // Progress may stand still but not go back; is_sorted accepts the repeated 0.9 values.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(SceneLoaderTest, KeptObjectsSurviveASceneLoad) {
    Scene("Boot", R"([{"name": "Holder", "components": [{"type": "Relay"}]}, {"name": "Local"}])");
    Scene("Second", R"([{"name": "New"}])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    Ref<SceneObject> holder = SceneManager::FindPath("/Holder");
    Ref<SceneObject> local = SceneManager::FindPath("/Local");
    // Has to be called before the load. Local is left unmarked, to show that an ordinary object
    // does go with its scene.
    DontDestroyOnLoad(holder.get());
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_TRUE(holder);
    EXPECT_FALSE(local);
    // The very same object is found, not a new one with its name.
    EXPECT_EQ(SceneManager::Find("Holder"), holder.get());
    // A name outside the build list is refused through the return value.
    EXPECT_FALSE(SceneManager::LoadScene("NotInTheBuild"));
}

TEST_F(SceneLoaderTest, DumpListsEveryObjectWithItsFields) {
    Scene("Boot", R"([{"name": "A", "components": [{"type": "Relay", "fields": {"label": "x", "other": "/A",
                        "onFire": [{"target": "/A", "op": "Relay.Add", "args": [1]}]}}],
                      "children": [{"name": "Kid", "active": false}]}])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    // Kept no longer goes with the scene, yet the dump must list it beside the scene's own
    // objects.
    DontDestroyOnLoad(SceneManager::ActiveScene()->CreateObject("Kept"));
    JsonValue d = SceneLoader::DumpState();
    EXPECT_EQ(d["scene"], "Boot");
    std::map<std::string, JsonValue> byPath;
    for (auto& o : d["objects"]) byPath[o["path"]] = o;
    // Checked first because operator[] on the map would quietly insert an empty value for a path
    // that is not there.
    ASSERT_TRUE(byPath.count("/A") && byPath.count("/A/Kid") && byPath.count("/Kept"));
    EXPECT_EQ(byPath["/A/Kid"]["active"], false);
    auto& f = byPath["/A"]["components"][0]["fields"];
    EXPECT_EQ(byPath["/A"]["components"][0]["type"], "Relay");
    EXPECT_EQ(f["label"], "x");
    // References are dumped as paths, the form scene files use; a component reference shows the
    // path of its object.
    EXPECT_EQ(f["other"], "/A");
    EXPECT_EQ(f["onFire"][0]["op"], "Relay.Add");
    EXPECT_EQ(f["count"], 0) << "fields left out show their defaults";
}

// Spawned copies share a name; each must still be found, and references must say which one.
TEST_F(SceneLoaderTest, DumpNamesSameNamedSiblingsApartAndReferencesFollow) {
    Scene("Boot", R"([{"name": "Soldier", "children": [{"name": "Head"}]},
                      {"name": "Soldier", "children": [{"name": "Head", "components": [{"type": "Relay"}]}]},
                      {"name": "Soldier[1]", "children": [{"name": "Mark"}]}, {"name": "Soldier"},
                      {"name": "Watcher", "components": [{"type": "Relay"}]}])");
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
    // Matches the exact name, so "Soldier[1]" is left out and soldiers[1] is the second plain
    // Soldier in root order.
    std::vector<SceneObject*> soldiers;
    for (SceneObject* o : SceneManager::ActiveScene()->RootObjects())
        if (o->name == "Soldier") soldiers.push_back(o);
    ASSERT_EQ(soldiers.size(), 3u);
    Transform* secondHead = soldiers[1]->transform().children().at(0);
    Relay* watcher = SceneManager::FindPath("/Watcher")->GetComponent<Relay>();
    // Linked through pointers because the path "/Soldier" would fit three objects alike.
    watcher->other = secondHead->gameObject().GetComponent<Relay>();
    watcher->partner = soldiers[2];

    JsonValue d = SceneLoader::DumpState();
    std::vector<std::string> paths;
    std::map<std::string, JsonValue> byPath;
    for (auto& o : d["objects"]) {
        paths.push_back(o["path"]);
        byPath[o["path"]] = o;
    }
    // A set drops duplicates, so equal sizes mean that no two objects were given the same path.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size()) << d.dump(1);
    // The one literally called "Soldier[1]" keeps its name; the second soldier steps past it.
    for (const char* p : {"/Soldier", "/Soldier/Head", "/Soldier[2]", "/Soldier[2]/Head", "/Soldier[1]/Mark", "/Soldier[3]"})
        EXPECT_TRUE(byPath.count(p)) << p;
    EXPECT_EQ(byPath["/Soldier[2]/Head"]["components"][0]["type"], "Relay");
    auto& f = byPath["/Watcher"]["components"][0]["fields"];
    // References must use the same numbers as the object list: [2] for the second soldier, as [1]
    // is taken, and [3] for the third.
    EXPECT_EQ(f["other"], "/Soldier[2]/Head");
    EXPECT_EQ(f["partner"], "/Soldier[3]");
}
}  // namespace
