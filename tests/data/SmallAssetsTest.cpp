/*
 * Checks that the voice and dialogue assets load with their entries in place, and that faulty
 * files are refused with an error naming the file and the field. The voice test reads the shipped
 * asset, while the others point the asset root at a temporary folder and write their own files
 * there. Root and caches are shared static state, so TearDown puts the root back and clears the
 * caches for both types.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/Dialogues.h"
#include "data/EnemyDialoguesData.h"
#include "platform/core/Assets.h"
#include "support/TempFolder.h"

namespace {
class SmallAssetsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Assets::SetRoot(NINEFOLD_ASSET_DIR);
        Assets::ClearCache<EnemyDialoguesData>();
        Assets::ClearCache<Dialogues>();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    TempFolder dir;
};

TEST_F(SmallAssetsTest, TheEnemyVoicesLoadAndAreReadByIndex) {
    std::string error;
    auto voices = Assets::Load<EnemyDialoguesData>("data/EnemyDialogues", error);
    ASSERT_TRUE(voices) << error;
    // At least two clips are needed, because the first two are compared further down.
    ASSERT_GT(voices->GetAudioClipCount(), 1);
    for (int i = 0; i < voices->GetAudioClipCount(); ++i) {
        auto clip = voices->GetAudioClip(i);
        ASSERT_TRUE(clip) << i;
        EXPECT_GT(clip->length(), 0);
    }
    EXPECT_NE(voices->GetAudioClip(0), voices->GetAudioClip(1));
    // The count itself is the first index past the end; it must give null just like a negative or
    // a far larger one.
    for (int outside : {-1, voices->GetAudioClipCount(), 1000}) EXPECT_EQ(voices->GetAudioClip(outside), nullptr) << outside;
}

TEST_F(SmallAssetsTest, DialogueLinesLoadInOrder) {
    Assets::SetRoot(dir.path().string());
    Write("Lines.json", R"({ "dialogue": [ { "actor": "Ray", "dialogMsg": "Gate is open." },
                                           { "actor": "Kiesha", "dialogMsg": "Moving." } ] })");
    std::string error;
    auto lines = Assets::Load<Dialogues>("Lines", error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->dialogue.size(), 2u);
    EXPECT_EQ(lines->dialogue[1].actor, "Kiesha");
    EXPECT_EQ(lines->dialogue[0].dialogMsg, "Gate is open.");
}

TEST_F(SmallAssetsTest, BrokenFilesFailNamingTheFileAndTheField) {
    Assets::SetRoot(dir.path().string());
    struct Case {
        const char* file;
        const char* text;
        const char* field;
    };
    const Case voiceCases[] = {
        {"MissingClip.json", R"({ "clips": ["sounds/nothing_here"] })", "clips"},
        {"EmptyClip.json", R"({ "clips": [null] })", "clips[0]"},
        {"Misspelt.json", R"({ "clip": [] })", "clip"},
        {"NotAList.json", R"({ "clips": "sounds/a" })", "clips"},
    };
    // These names carry the extension while "Lines" above does not; loading accepts both forms.
    for (const Case& c : voiceCases) {
        Write(c.file, c.text);
        // A fresh string for each case, so an earlier message cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(Assets::Load<EnemyDialoguesData>(c.file, error)) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    // Here an unknown key fails the load even inside a list entry, unlike in a save, where it is
    // skipped.
    Write("BadLine.json", R"({ "dialogue": [ { "actor": "Ray", "dialogMessage": "Go." } ] })");
    std::string error;
    EXPECT_FALSE(Assets::Load<Dialogues>("BadLine", error));
    EXPECT_NE(error.find("BadLine.json"), std::string::npos) << error;
    EXPECT_NE(error.find("dialogMessage"), std::string::npos) << error;
}
}  // namespace
