// Every line with a subtitle has its spoken file, saying the subtitle's words (the voice tool's list of
// what each file says), and its subtitle stays up while it is spoken.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/EnemyDialoguesData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Json.h"

namespace {
namespace fs = std::filesystem;

// A failed read is recorded without ending the test, and the caller gets an empty object instead,
// in which no key is found.
JsonValue Read(const std::string& assetPath) {
    std::string error;
    auto j = Assets::ReadJson(assetPath, error);
    EXPECT_TRUE(j) << error;
    return j ? *j : JsonValue::object();
}

// Every DialogueEvent's fields in a scene, part or template file, wherever it sits in the tree.
void Collect(const JsonValue& j, std::vector<JsonValue>& out) {
    if (j.is_object()) {
        if (j.value("type", "") == "DialogueEvent" && j.contains("fields")) out.push_back(j["fields"]);
        // The walk goes on into an object that has just matched, so an event nested inside
        // another's fields is collected too.
        for (const auto& [_, v] : j.items()) Collect(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, out);
    }
}

std::vector<std::pair<std::string, JsonValue>> DialogueLines() {
    std::vector<std::pair<std::string, JsonValue>> lines;
    for (const char* folder : {"scenes", "parts", "templates"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(NINEFOLD_ASSET_DIR) / folder)) {
            if (e.path().extension() != ".json") continue;
            // Read takes paths relative to the asset folder; the same short path later names the
            // file in a failure's trace.
            std::string asset = fs::relative(e.path(), NINEFOLD_ASSET_DIR).string();
            std::vector<JsonValue> found;
            Collect(Read(asset), found);
            for (auto& f : found) lines.emplace_back(asset, f);
        }
    return lines;
}

std::shared_ptr<AudioClip> Clip(const std::string& path) {
    std::string error;
    auto clip = Assets::Load<AudioClip>(path, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(SpokenLinesTest, EveryRadioLineSaysItsSubtitleForAsLongAsItShows) {
    const JsonValue spoken = Read("sounds/voice/lines.json");
    const auto lines = DialogueLines();
    // With no lines found, the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& [file, f] : lines) {
        const std::string text = f.value("dialogue", ""), clipPath = f.value("dialogueClip", "");
        SCOPED_TRACE(file + ": " + text);
        // An event without a subtitle is skipped before its clip is looked at.
        if (text.empty()) continue;
        ASSERT_TRUE(spoken.contains(clipPath)) << "no spoken file for the subtitle: " << clipPath;
        EXPECT_EQ(spoken[clipPath]["text"], text) << "the voice and the subtitle say different things";
        auto clip = Clip(clipPath);
        // Clip has already recorded the failure; moving on avoids reading a null clip and still
        // checks the remaining lines.
        if (!clip) continue;
        EXPECT_NEAR(clip->length(), spoken[clipPath]["seconds"].get<float>(), 0.05f);
        // An event with no duration counts as 1 second, so a 1.2 s clip fails there. Unlike the
        // length check above, this one has no tolerance.
        EXPECT_GE(f.value("duration", 1.0f), clip->length()) << "the subtitle goes before the voice ends";
    }
}

TEST(SpokenLinesTest, EveryEnemyBarkSaysItsSubtitle) {
    const JsonValue spoken = Read("sounds/voice/lines.json");
    std::string error;
    auto barks = Assets::Load<EnemyDialoguesData>("data/EnemyDialogues", error);
    ASSERT_TRUE(barks) << error;
    ASSERT_GT(barks->GetAudioClipCount(), 0);
    // The loop uses one index for both a clip and its caption, so the two lists must match in
    // length.
    ASSERT_EQ(barks->captions.size(), barks->clips.size());
    for (int i = 0; i < barks->GetAudioClipCount(); ++i) {
        const std::string path = barks->clips[static_cast<std::size_t>(i)].path;
        SCOPED_TRACE(path);
        ASSERT_TRUE(spoken.contains(path));
        // The caption carries a speaker tag that the voice list leaves out: "Over there" in the
        // list must be captioned "[Enemy] Over there".
        EXPECT_EQ(barks->GetCaption(i), "[Enemy] " + spoken[path]["text"].get<std::string>());
        EXPECT_TRUE(barks->GetAudioClip(i)) << "the bark's file loads";
    }
}
}  // namespace
