/*
 * Parses cutscene JSON and checks the resulting tracks: how keys are sampled, when activation
 * clips are on, and which message a faulty cutscene gives. Most tests pass inline text through
 * Parse, which labels it "cut.json", so that name opens the expected errors. The last test goes
 * through the asset loader and its cache instead, and has to put the shared asset root back.
 */
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/cutscene/Cutscene.h"

namespace {
// On a rejected cutscene the result is null and the error says why; tests print that error when a
// parse they rely on fails.
std::shared_ptr<CutsceneAsset> Parse(const std::string& json, std::string& error) {
    return CutsceneAsset::FromJson(JsonValue::parse(json), "cut.json", error);
}

TEST(CutsceneAssetTest, TransformKeysInterpolatePerChannelAndHoldOutside) {
    std::string error;
    auto a = Parse(R"({ "tracks": [
        { "name": "Cam", "type": "Transform", "keys": [
            { "time": 1, "position": [0, 0, 0], "rotation": [0, 0, 0] },
            { "time": 2, "position": [10, 0, 0] },
            { "time": 3, "position": [10, 20, 0], "rotation": [0, 90, 0] } ] },
        { "name": "Steps", "type": "Transform", "interpolation": "Step",
          "keys": [ { "time": 0, "position": [1, 1, 1] }, { "time": 2, "position": [5, 5, 5] } ] },
        { "name": "Ease", "type": "Transform", "interpolation": "Smooth",
          "keys": [ { "time": 0, "position": [0, 0, 0] }, { "time": 2, "position": [10, 0, 0] } ] } ] })",
                   error);
    ASSERT_TRUE(a) << error;
    // No duration is given, so it is taken from the latest time in any track, the key at 3 of
    // "Cam".
    EXPECT_FLOAT_EQ(a->duration, 3);  // from the last key
    const CutsceneTrack& cam = a->tracks[0];
    // Times 0 and 9 lie outside the keys and hold the nearest one. At 1.5 the camera is halfway
    // from x 0 to 10, and at 2.25 it is a quarter of the way from y 0 to 20, which is 5.
    struct Case {
        float t;
        glm::vec3 position;
    } cases[] = {{0, {0, 0, 0}}, {1.5f, {5, 0, 0}}, {2, {10, 0, 0}}, {2.25f, {10, 5, 0}}, {9, {10, 20, 0}}};
    for (auto& c : cases) {
        // PositionAt gives an optional result, so it is dereferenced only on tracks known to have
        // position keys.
        glm::vec3 p = *cam.PositionAt(c.t);
        EXPECT_NEAR(glm::distance(p, c.position), 0, 1e-4) << "t=" << c.t;
    }
    // Rotation runs over its own keys (1 and 3), not the position-only key at 2.
    glm::vec3 euler = EulerFromQuat(*cam.RotationAt(2));
    // Time 2 is halfway between the rotation keys at 1 and 3, so 0 to 90 degrees gives 45.
    // Treating the key at 2 as a rotation key would give another angle.
    EXPECT_NEAR(euler.y, 45, 1e-3);
    // A track without rotation keys answers with nothing rather than an identity rotation, so a
    // caller can tell "not animated" from "no turn".
    EXPECT_FALSE(a->tracks[1].RotationAt(1));

    // Step keeps the earlier key's value right up to the next key, then switches exactly on its
    // time.
    EXPECT_FLOAT_EQ(a->tracks[1].PositionAt(1.99f)->x, 1);
    EXPECT_FLOAT_EQ(a->tracks[1].PositionAt(2)->x, 5);
    float eased = a->tracks[2].PositionAt(0.5f)->x;  // a quarter of the way in time
    EXPECT_GT(eased, 0);
    // Linear motion would be at 2.5 here, so a smaller value proves the slow start; at half time
    // the curve meets the linear value of 5 again.
    EXPECT_LT(eased, 2.5f);
    EXPECT_FLOAT_EQ(a->tracks[2].PositionAt(1)->x, 5);
}

TEST(CutsceneAssetTest, ActivationClipsAreHalfOpenButHoldAtTheEnd) {
    std::string error;
    auto a = Parse(R"({ "duration": 4, "tracks": [
        { "name": "A", "type": "Activation", "clips": [ { "start": 1, "end": 2 }, { "start": 3, "end": 4 } ] } ] })",
                   error);
    ASSERT_TRUE(a) << error;
    const CutsceneTrack& t = a->tracks[0];
    // The second argument is the cutscene's duration, which ActiveAt needs to recognise a clip
    // that touches the end.
    EXPECT_FALSE(t.ActiveAt(0.99f, 4));
    EXPECT_TRUE(t.ActiveAt(1, 4));
    // The end time is excluded here, so a clip that ended at 2 could be followed by another
    // starting at 2 without both being on.
    EXPECT_FALSE(t.ActiveAt(2, 4));
    EXPECT_TRUE(t.ActiveAt(3.5f, 4));
    EXPECT_TRUE(t.ActiveAt(4, 4));  // the last frame of a clip that runs to the end
}

TEST(CutsceneAssetTest, BrokenCutscenesNameTheFieldAtFault) {
    // Each case pairs a text with the start of its error. Indexes count from zero, and where two
    // entries clash the message names the later one, as in signals[1] for a time of 1 after a time
    // of 2. The case with a missing sound stops after "clip: ", leaving the rest of that message
    // open.
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({ "tracks": [ { "name": "A", "type": "Wobble" } ] })",
         "cut.json: tracks[0].type: expected one of Transform, Activation"},
        {R"({ "tracks": [ { "name": "A", "type": "Signal", "signals": [ { "time": 1, "name": "x", "when": 2 } ] } ] })",
         "cut.json: tracks[0].signals[0].when: unknown field"},
        {R"({ "tracks": [ { "name": "A", "type": "Signal", "signals": [ { "time": 2, "name": "x" }, { "time": 1, "name": "y" } ] } ] })",
         "cut.json: tracks[0].signals[1]: times must not go backwards"},
        {R"({ "tracks": [ { "name": "A", "type": "Signal", "signals": [] }, { "name": "A", "type": "Signal", "signals": [] } ] })",
         "cut.json: tracks[1].name: another track is named A"},
        {R"({ "duration": 1, "tracks": [ { "name": "A", "type": "Signal", "signals": [ { "time": 3, "name": "x" } ] } ] })",
         "cut.json: duration: shorter than its tracks"},
        {R"({ "tracks": [ { "name": "A", "type": "Animation", "cues": [ { "time": 1 } ] } ] })",
         "cut.json: tracks[0].cues[0]: missing \"state\""},
        {R"({ "tracks": [ { "name": "A", "type": "Activation", "clips": [ { "start": 2, "end": 1 } ] } ] })",
         "cut.json: tracks[0].clips[0].end: a clip must end after it starts"},
        {R"({ "tracks": [ { "name": "A", "type": "Activation", "clips": [ { "start": 0, "end": 2 }, { "start": 1, "end": 3 } ] } ] })",
         "cut.json: tracks[0].clips[1]: clips must not overlap"},
        {R"({ "tracks": [ { "name": "A", "type": "Transform", "keys": [ { "time": -1, "position": [0, 0, 0] } ] } ] })",
         "cut.json: tracks[0].keys[0].time: a time must be 0 or more"},
        {R"({ "tracks": [ { "name": "A", "type": "Transform", "keys": [ { "time": 0 } ] } ] })",
         "cut.json: tracks[0].keys[0]: a key needs a position or a rotation"},
        {R"({ "tracks": [ { "name": "A", "type": "Audio", "cues": [ { "time": 0, "clip": "sounds/none_such" } ] } ] })",
         "cut.json: tracks[0].cues[0].clip: "},
        {R"({ "length": 3, "tracks": [] })", "cut.json: length: unknown field"},
        {R"({ "tracks": [ { "name": "A", "type": "Behaviour", "behaviour": "Nothing", "clips": [] } ] })",
         "cut.json: tracks[0].behaviour: no clip behaviour Nothing"},

    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.json, error)) << c.json;
        // Compares only as many characters as the expected text has. An error that is shorter, or
        // empty, still fails because substr returns just what is there.
        EXPECT_EQ(error.substr(0, std::string(c.expected).size()), c.expected) << error;
    }
}

TEST(CutsceneAssetTest, LoadsAsAnAssetWithItsClips) {
    Assets::SetRoot(std::string(NINEFOLD_TEST_DIR) + "/fixtures/cutscene");
    // A copy cached by an earlier test would be returned without reading the fixture folder.
    Assets::ClearCache<CutsceneAsset>();
    std::string error;
    auto a = Assets::Load<CutsceneAsset>("cutscenes/Intro", error);
    // Restored before the assertion below, which leaves the test on failure; otherwise later tests
    // would keep looking in the fixture folder.
    Assets::SetRoot(NINEFOLD_ASSET_DIR);
    ASSERT_TRUE(a) << error;
    // The path is the name asked for, without the root folder or a file extension.
    EXPECT_EQ(a->path, "cutscenes/Intro");
    EXPECT_FLOAT_EQ(a->duration, 2);
    int radio = a->FindTrack("Radio");
    // Guards the conversion below: a negative index cast to std::size_t would become a huge one.
    ASSERT_GE(radio, 0);
    // The track's sound is already resolved when the cutscene is loaded, so playback needn't look
    // it up by name.
    ASSERT_TRUE(a->tracks[static_cast<std::size_t>(radio)].sounds[0].clip);
    EXPECT_TRUE(a->HasSignal("End"));
    EXPECT_FALSE(a->HasSignal("Nope"));
    // Drops the fixture's copy so that a later load of the same name doesn't get it.
    Assets::ClearCache<CutsceneAsset>();
}
}  // namespace
