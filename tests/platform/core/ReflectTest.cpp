/*
 * Registers small record and component types through their Describe functions, then checks how the
 * registry turns them into JSON and back. The record tests pass text straight through ReadRoute
 * and WriteRoute, with no file on disk. The scene tests write JSON files into a temporary folder,
 * load a scene called Boot from it and then look up the built components by path. Enum names,
 * records and registrations must come before the tests, because the reads, the chain lookups and
 * the scene files refer to the types by their registered names.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Events.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {
enum class Gait { Walk, Run, Crawl };
}  // namespace
// A template can be specialised only in a namespace that encloses it, so the unnamed namespace is
// closed here and reopened afterwards.
template <>
struct EnumNames<Gait> {
    // The position in this list is the enum's number: Walk is 0, Run is 1 and Crawl is 2.
    // Reordering Gait means reordering these strings too, or files would load the wrong gait
    // without an error.
    static constexpr std::array names{"Walk", "Run", "Crawl"};
};

namespace {
struct ReflectStride {
    float length = 1;
    Gait gait = Gait::Walk;
    static void Describe(TypeBuilder<ReflectStride>& t) {
        t.Field("length", &ReflectStride::length).Field("gait", &ReflectStride::gait);
    }
};

struct ReflectRoute {
    Gait gait = Gait::Walk;
    std::array<int, 3> checkpoints{0, 0, 0};
    // The constructor takes w first, so this is the identity rotation. The four-number form in
    // JSON puts w last, so the same rotation is [0, 0, 0, 1] there.
    glm::quat heading{1, 0, 0, 0};
    ReflectStride stride;
    std::vector<ReflectStride> legs;
    static void Describe(TypeBuilder<ReflectRoute>& t) {
        t.Field("gait", &ReflectRoute::gait)
            .Field("checkpoints", &ReflectRoute::checkpoints)
            .Field("heading", &ReflectRoute::heading)
            .Field("stride", &ReflectRoute::stride)
            .Field("legs", &ReflectRoute::legs);
    }
};

// Components: one with nothing to describe, a marked base with an operation and a subclass that
// declares nothing, a raiser of a bound event, and one with run-time state.
struct ReflectPlain : Component {};

// The macro makes this class a link of its own in the chain of its subclasses, which is why
// ReflectLoudBeacon is expected to list ReflectBeacon before Component.
struct ReflectBeacon : Component {
    NF_REGISTRY_BASE(ReflectBeacon)
    int pings = 0;
    void Ping() { ++pings; }
    static void Describe(TypeBuilder<ReflectBeacon>& t) { t.Op("Ping", &ReflectBeacon::Ping); }
};
struct ReflectLoudBeacon : ReflectBeacon {};

struct ReflectTrigger : Component {
    EventList<> onFire;
    static void Describe(TypeBuilder<ReflectTrigger>& t) { t.Field("onFire", &ReflectTrigger::onFire); }
};

// Field and State differ in who may set the value: limit can come from a file, while count is
// refused there. Both show up in a state dump, and count is carried over when a live object is
// copied.
struct ReflectCounter : Component {
    int limit = 3;
    int count = 0;
    static void Describe(TypeBuilder<ReflectCounter>& t) {
        t.Field("limit", &ReflectCounter::limit).State("count", &ReflectCounter::count);
    }
};
}  // namespace
NF_REGISTER(ReflectStride)
NF_REGISTER(ReflectRoute)
NF_REGISTER(ReflectPlain)
NF_REGISTER(ReflectBeacon)
NF_REGISTER(ReflectLoudBeacon)
NF_REGISTER(ReflectTrigger)
NF_REGISTER(ReflectCounter)

namespace {
// Reads `text` into `r` as authored data; returns the error, empty on success.
std::string ReadRoute(const std::string& text, ReflectRoute& r) {
    // No such file exists. The name is set so that messages start with it, as in "route.json:
    // gait: unknown value Sprint".
    ReadContext ctx;
    ctx.file = "route.json";
    try {
        Registry::Of<ReflectRoute>().Read(&r, JsonValue::parse(text), ctx, true);
    } catch (const LoadError& e) {
        // Only a LoadError becomes text to compare. An exception of another type leaves this
        // function and fails the running test.
        return e.what();
    }
    return {};
}

JsonValue WriteRoute(const ReflectRoute& r) {
    return Registry::Of<ReflectRoute>().Write(&r, WriteContext());
}

// Writing prefers the name and falls back to the number, while reading accepts either. A whole
// number in a file is the enumerator's value, so 1 gives Run.
TEST(ReflectTest, EnumsAreWrittenByNameAndReadByNameOrNumber) {
    ReflectRoute r;
    r.gait = Gait::Run;
    EXPECT_EQ(WriteRoute(r)["gait"], "Run");
    ASSERT_EQ(ReadRoute(R"({"gait": "Crawl"})", r), "");
    EXPECT_EQ(r.gait, Gait::Crawl);
    ASSERT_EQ(ReadRoute(R"({"gait": 1})", r), "");
    EXPECT_EQ(r.gait, Gait::Run);
    // The cast is well defined because a scoped enum has int underneath unless told otherwise.
    // With three names listed, 7 lies past the end of the table and must not be used to index it.
    r.gait = static_cast<Gait>(7);  // a value the names do not list goes out as its number
    EXPECT_EQ(WriteRoute(r)["gait"], 7);
}

TEST(ReflectTest, FixedArraysQuaternionsAndNestedRecordsRoundTrip) {
    ReflectRoute r;
    ASSERT_EQ(ReadRoute(R"({"checkpoints": [4, 5, 6], "heading": [0, 90, 0],
                            "stride": {"length": 2.5, "gait": "Run"},
                            "legs": [{"length": 3}, {"gait": "Crawl"}]})",
                        r),
              "");
    EXPECT_EQ(r.checkpoints, (std::array<int, 3>{4, 5, 6}));
    // A quarter turn about y carries +z onto +x, so the turned vector should be about (1, 0, 0).
    // Checking a turned vector avoids comparing quaternions, where q and -q mean the same
    // rotation.
    glm::vec3 forward = r.heading * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-5) << "[x, y, z] are Euler degrees: a quarter turn about y";
    EXPECT_FLOAT_EQ(r.stride.length, 2.5f);
    EXPECT_EQ(r.stride.gait, Gait::Run);
    ASSERT_EQ(r.legs.size(), 2u);
    EXPECT_FLOAT_EQ(r.legs[0].length, 3);
    EXPECT_EQ(r.legs[0].gait, Gait::Walk) << "a field left out keeps its default";
    EXPECT_EQ(r.legs[1].gait, Gait::Crawl);

    JsonValue written = WriteRoute(r);
    ASSERT_EQ(written["heading"].size(), 3u) << "rotations are written as Euler degrees";
    EXPECT_NEAR(written["heading"][1].get<float>(), 90, 1e-3);
    // ReflectRoute has no equality operator, so the two written forms are compared instead. They
    // must match exactly, so going from degrees to a quaternion and back may not drift between the
    // first and the second write.
    ReflectRoute back;
    ASSERT_EQ(ReadRoute(written.dump(), back), "");
    EXPECT_EQ(WriteRoute(back), written);

    // Four numbers select the quaternion form. This one has length 2, and dividing by that length
    // gives w = 1, the identity.
    ASSERT_EQ(ReadRoute(R"({"heading": [0, 0, 0, 2]})", r), "");
    EXPECT_NEAR(r.heading.w, 1, 1e-6) << "[x, y, z, w] is a quaternion, normalised";
    // A quaternion holds the sine and cosine of half the angle. For 90 degrees about y both are
    // 0.7071068, so this is the same turn as the [0, 90, 0] used above.
    ASSERT_EQ(ReadRoute(R"({"heading": [0, 0.7071068, 0, 0.7071068]})", r), "");
    EXPECT_NEAR((r.heading * glm::vec3(0, 0, 1)).x, 1, 1e-5);
}

// Paths join nested records with dots and list elements with indices counted from zero, so the bad
// gait in the second leg is reported at legs[1].gait. The whole message is compared, so a change
// of wording in the reader shows up here.
TEST(ReflectTest, MistakesNameTheFileAndTheFieldPath) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {R"({"gait": "Sprint"})", "route.json: gait: unknown value Sprint"},
        {R"({"gait": 1.5})", "route.json: gait: expected a whole number"},
        {R"({"checkpoints": [1, 2]})", "route.json: checkpoints: expected a list of 3"},
        {R"({"checkpoints": [1, "x", 3]})", "route.json: checkpoints[1]: expected a whole number"},
        {R"({"heading": [0, 90]})", "route.json: heading: expected [x, y, z] degrees or [x, y, z, w]"},
        {R"({"heading": [0, "y", 0]})", "route.json: heading: expected numbers"},
        {R"({"stride": {"length": 2, "pace": 3}})",
         "route.json: stride.pace: unknown field of ReflectStride"},
        {R"({"stride": 4})", "route.json: stride: expected a record of ReflectStride"},
        {R"({"legs": [{}, {"gait": "Hop"}]})", "route.json: legs[1].gait: unknown value Hop"},
    };
    for (auto& c : cases) {
        // A fresh record for each case keeps values from a partly finished read out of the next
        // one.
        ReflectRoute r;
        EXPECT_EQ(ReadRoute(c.text, r), c.expect) << c.text;
    }
}

// Lists the base types from nearest to furthest. The walk starts at the base, so the type's own
// name is not in the result: ReflectLoudBeacon gives ReflectBeacon, then Component. An unknown
// type returns a marker, which keeps it apart from a registered type that has no base and gives an
// empty list.
std::vector<std::string> ChainOf(const std::string& type) {
    std::vector<std::string> chain;
    const TypeInfo* t = Registry::Find(type);
    if (!t) return {"(unregistered)"};
    for (t = t->base; t; t = t->base) chain.push_back(t->name);
    return chain;
}

// The last three cases expect an empty chain: Component is the root itself, and the other two do
// not derive from it. The rest must end in Component, with classes in between appearing in order
// of derivation.
TEST(ReflectTest, ChainsComeFromTheClassesWithoutBeingDeclared) {
    struct Case {
        const char* type;
        std::vector<std::string> chain;
    } cases[] = {
        {"ReflectPlain", {"Component"}},
        {"ReflectLoudBeacon", {"ReflectBeacon", "Component"}},
        {"Transform", {"Component"}},
        {"Button", {"Selectable", "Component"}},
        {"Image", {"Graphic", "Component"}},
        {"BoxCollider", {"Collider", "Component"}},
        {"HorizontalLayoutGroup", {"HorizontalOrVerticalLayoutGroup", "LayoutGroup", "Component"}},
        {"GridLayoutGroup", {"LayoutGroup", "Component"}},
        {"Component", {}},
        {"SceneObject", {}},
        {"ReflectRoute", {}},
    };
    for (auto& c : cases) EXPECT_EQ(ChainOf(c.type), c.chain) << c.type;
    const TypeInfo& plain = Registry::Of<ReflectPlain>();
    EXPECT_TRUE(plain.isComponent);
    EXPECT_NE(plain.createComponent, nullptr) << "a type without Describe can still be placed from data";
    EXPECT_TRUE(plain.fields.empty());
}

// Gives each test its own asset folder with a build list that holds the single scene Boot. The
// folders and build.json have to exist before the list is loaded and before a test writes its
// scene.
class ReflectSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Assets::SetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "scenes");
        std::filesystem::create_directories(dir.path() / "templates");
        Write("build.json", R"({"scenes": ["Boot"]})");
        std::string e;
        ASSERT_TRUE(SceneLoader::LoadBuildList(e)) << e;
        // Templates are cached by name, and tests reuse names. Without this, a template read from
        // an earlier test's folder could stand in for the one written here.
        Assets::ClearCache<Template>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Cleared again so that no template read from this temporary folder stays cached for a
        // later test.
        Assets::ClearCache<Template>();
    }
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file, so a load on the next line sees the full text. It does not create folders, which
    // is why SetUp does.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Takes just the JSON array of objects and wraps it in the scene record. Each call overwrites
    // Boot.json, so one test can load several variants in turn.
    bool Load(const std::string& objects, std::string& error) {
        Write("scenes/Boot.json", R"({"scene": "Boot", "objects": )" + objects + "}");
        return SceneLoader::LoadNow("Boot", error);
    }
    // Returns null both when the path finds no object and when the object lacks the component, so
    // callers check the result before using it.
    template <class T>
    static T* At(const char* path) {
        SceneObject* o = SceneManager::FindPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    TempFolder dir;
};

// ReflectPlain describes nothing, yet "ReflectPlain.SetEnabled" must resolve by going up to
// Component. The authored binding carries a fixed false, while the one made in code has no fixed
// arguments and passes on the bool given to Invoke.
TEST_F(ReflectSceneTest, OperationsOfComponentReachAComponentThatDeclaresNoBase) {
    std::string error;
    ASSERT_TRUE(Load(R"([
      {"name": "Lamp", "components": [{"type": "ReflectPlain"}]},
      {"name": "Switch", "components": [{"type": "ReflectTrigger", "fields": {"onFire": [
          {"target": "/Lamp", "op": "ReflectPlain.SetEnabled", "args": [false]}]}}]}])",
                     error))
        << error;
    Frames(1);
    auto* lamp = At<ReflectPlain>("/Lamp");
    ASSERT_TRUE(lamp && lamp->enabled());
    At<ReflectTrigger>("/Switch")->onFire.Invoke();
    EXPECT_FALSE(lamp->enabled()) << "an authored binding, through the type's own name";

    EventList<bool> onToggle;
    ASSERT_TRUE(onToggle.Bind(lamp, "Component.SetEnabled"));
    onToggle.Invoke(true);
    EXPECT_TRUE(lamp->enabled()) << "a binding to the component itself, through Component's name";
    EXPECT_TRUE(lamp->transform().enabled());
}

TEST_F(ReflectSceneTest, OperationsOfAMarkedBaseReachASubclassThatDescribesNothing) {
    std::string error;
    ASSERT_TRUE(Load(R"([
      {"name": "Siren", "components": [{"type": "ReflectLoudBeacon"}]},
      {"name": "Switch", "components": [{"type": "ReflectTrigger", "fields": {"onFire": [
          {"target": "/Siren", "op": "ReflectBeacon.Ping"}]}}]}])",
                     error))
        << error;
    Frames(1);
    auto* siren = At<ReflectLoudBeacon>("/Siren");
    ASSERT_TRUE(siren);
    At<ReflectTrigger>("/Switch")->onFire.Invoke();
    EXPECT_EQ(siren->pings, 1) << "bound event";
    // A direct call takes the bare operation name, because the component is already known. A
    // binding in a file writes it as type and operation, as in ReflectBeacon.Ping.
    EXPECT_TRUE(siren->CallOperation("Ping"));
    EXPECT_EQ(siren->pings, 2) << "call by name";
    // The delay of 0.05 s falls well inside the 0.1 s that is run next. A count of exactly 3 also
    // shows that the delayed call fires once and does not repeat.
    siren->Invoke("Ping", 0.05f);
    Run(0.1);
    EXPECT_EQ(siren->pings, 3) << "delayed call by name";
}

// Covers the three places where a file could set the value: an object's own fields, an override on
// a placed template, and the template itself. The error must name the file that holds the value,
// so the last case blames Preset.json although Boot.json is the scene being loaded.
TEST_F(ReflectSceneTest, RunTimeStateIsRefusedFromFiles) {
    Write("templates/Meter.json",
          R"({"root": {"name": "Meter", "components": [{"type": "ReflectCounter"}]}})");
    Write(
        "templates/Preset.json",
        R"({"root": {"name": "Preset", "components": [{"type": "ReflectCounter", "fields": {"count": 2}}]}})");
    struct Case {
        const char* objects;
        const char* file;
    } cases[] = {
        {R"([{"name": "M", "components": [{"type": "ReflectCounter", "fields": {"limit": 5, "count": 2}}]}])",
         "Boot.json"},
        {R"([{"template": "templates/Meter", "set": [{"type": "ReflectCounter", "fields": {"count": 2}}]}])",
         "Boot.json"},
        {R"([{"template": "templates/Preset"}])", "Preset.json"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.objects, error)) << c.objects;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find("fields.count: run-time state of ReflectCounter"), std::string::npos) << error;
    }
}

TEST_F(ReflectSceneTest, RunTimeStateIsDumpedAndTravelsWithALiveCopy) {
    std::string error;
    ASSERT_TRUE(
        Load(R"([{"name": "M", "components": [{"type": "ReflectCounter", "fields": {"limit": 5}}]}])", error))
        << error;
    auto* meter = At<ReflectCounter>("/M");
    ASSERT_TRUE(meter);
    meter->count = 7;
    JsonValue dump = SceneLoader::DumpState();
    // Points into dump, so dump has to outlive it. It stays null if the object or the component is
    // not listed, and the assertion below stops the test before it is dereferenced.
    const JsonValue* fields = nullptr;
    for (auto& o : dump["objects"])
        if (o["path"] == "/M")
            for (auto& c : o["components"])
                if (c["type"] == "ReflectCounter") fields = &c["fields"];
    ASSERT_TRUE(fields) << dump.dump(2);
    EXPECT_EQ((*fields)["limit"], 5);
    EXPECT_EQ((*fields)["count"], 7);

    // A file may not set count, but a copy of a live object must take it along: 7 here, not the
    // default 0.
    SceneObject* copy = SceneLoader::Instantiate(meter->gameObject(), {1, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<ReflectCounter>()->count, 7);
}
}  // namespace
