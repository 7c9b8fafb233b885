// The player's own keys (kept in the preference store) and game controller controls in the table.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Prefs.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {
// Fixture for the rebinding and pad tests: each one starts from the default table with no saved
// keys. Fed input shows once a frame has run, so the helpers pair the two.
class InputBindingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Saved keys are laid over the table while it loads, so the store has to be empty before
        // LoadTable. Prefs::Reset does not delete what was saved, as the restart test relies on,
        // hence the new data folder first.
        UseFreshDataFolder();
        Prefs::Reset();
        std::string error;
        ASSERT_TRUE(Input::LoadTable(Input::kDefaultTable, error)) << error;
    }
    void TearDown() override {
        // The base fixture goes first, as a test may have pointed the asset root at its own
        // folder; the default table is then loaded again for whatever runs next.
        EngineFixture::TearDown();
        std::string error;
        Input::LoadTable(Input::kDefaultTable, error);
    }
    static void Press(KeyCode k) {
        Input::FeedKey(k, true);
        Frames(1);
    }
    static void Release(KeyCode k) {
        Input::FeedKey(k, false);
        Frames(1);
    }
    TempFolder folder;
};

TEST_F(InputBindingTest, AReboundKeyDrivesTheInputInsteadOfTheOldOneAndIsKeptAcrossARestart) {
    ASSERT_TRUE(Input::Rebind("Jump", 0, KeyCode::J));
    // For an axis the second argument picks the side, 1 for positive and -1 for negative; the
    // buttons here use 0.
    ASSERT_TRUE(Input::Rebind("Vertical", 1, KeyCode::I));
    Press(KeyCode::Space);
    EXPECT_FALSE(Input::GetButton("Jump"));
    Release(KeyCode::Space);
    Press(KeyCode::J);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Release(KeyCode::J);
    Press(KeyCode::I);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    Release(KeyCode::I);
    // A preference is named after the input, with the side added for an axis, and holds the key's
    // name, not its number.
    EXPECT_EQ(Prefs::GetString("Key Jump"), "j");
    EXPECT_EQ(Prefs::GetString("Key Vertical +"), "i");

    // A fresh start: the table comes back as authored and the saved keys are laid over it.
    Input::Reset();
    Prefs::Reset();
    std::string error;
    ASSERT_TRUE(Input::LoadTable(Input::kDefaultTable, error)) << error;
    Frames(1);
    EXPECT_EQ(Input::BoundKey("Jump", 0), KeyCode::J);
    EXPECT_EQ(Input::BoundKey("Vertical", 1), KeyCode::I);
    EXPECT_EQ(Input::BoundKey("Vertical", -1), KeyCode::S);
    Press(KeyCode::J);
    EXPECT_TRUE(Input::GetButton("Jump"));
    Release(KeyCode::J);

    // Clears the saved entry along with the binding; if it stayed, the next load would bring J
    // back.
    Input::ResetBindings();
    EXPECT_EQ(Input::BoundKey("Jump", 0), KeyCode::Space);
    EXPECT_FALSE(Prefs::HasKey("Key Jump"));
}

TEST_F(InputBindingTest, RebindingRefusesNamesAndSlotsTheTableHasNot) {
    EXPECT_FALSE(Input::Rebind("Teleport", 0, KeyCode::T));
    EXPECT_FALSE(Input::Rebind("Mouse X", 1, KeyCode::T));  // a mouse axis has no keys
    EXPECT_FALSE(Input::Rebind("Jump", 0, KeyCode::None));
    // A saved key that names no key is passed over.
    Prefs::SetString("Key Crouch", "not a key");
    Input::Reset();
    std::string error;
    // A bad preference does not count as a table error: the load succeeds and Crouch keeps its
    // authored key.
    ASSERT_TRUE(Input::LoadTable(Input::kDefaultTable, error)) << error;
    Frames(1);
    EXPECT_EQ(Input::BoundKey("Crouch", 0), KeyCode::C);
}

TEST_F(InputBindingTest, TheFirstKeyOfAFrameIsReportedOnceForTheRebindingScreen) {
    EXPECT_EQ(Input::KeyPressedThisFrame(), KeyCode::None);
    Press(KeyCode::K);
    EXPECT_EQ(Input::KeyPressedThisFrame(), KeyCode::K);
    // K is still held here, but the report follows the press, not the hold.
    Frames(1);
    EXPECT_EQ(Input::KeyPressedThisFrame(), KeyCode::None);
}

TEST_F(InputBindingTest, ControllerSticksMoveAndLookAndItsTriggersAimAndFire) {
    Input::FeedPadAxis(PadAxis::LeftX, 0.8f);
    Input::FeedPadAxis(PadAxis::LeftY, -1.f);
    Input::FeedPadAxis(PadAxis::RightX, 0.5f);
    Input::FeedPadAxis(PadAxis::RightTrigger, 0.9f);
    Input::FeedPadAxis(PadAxis::LeftTrigger, 0.3f);  // not past half way
    Input::FeedPadButton(PadButton::A, true);
    Frames(1);
    // A stick value is taken as it is: 0.8 arrives in one frame, with no ramp as for keys.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.8f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_FALSE(Input::GetButton("Zoom"));
    EXPECT_TRUE(Input::GetButton("Jump"));

    // A stick resting inside its dead zone gives the keys their axis back.
    Input::FeedPadAxis(PadAxis::LeftX, 0.1f);
    Input::FeedKey(KeyCode::A, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // Nothing is fed back to rest; this one call drops the trigger behind Fire and the stick
    // behind Vertical.
    Input::ReleaseDevice();
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

TEST_F(InputBindingTest, PadNamesInTheTableAreCheckedWithTheFileAndTheField) {
    // An empty pad list counts as no control at all, which is why its message is about the missing
    // keys.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"axes": [{"name": "H", "pad": "leftz"}]})", "axes[0].pad: expected a stick or trigger name"},
        {R"({"axes": [{"name": "H", "pad": 3}]})", "axes[0].pad: expected a stick or trigger name"},
        {R"({"buttons": [{"name": "J", "pad": ["a", "q"]}]})", "buttons[0].pad[1]: expected a pad button name"},
        {R"({"buttons": [{"name": "J", "pad": "a"}]})", "buttons[0].pad: expected a list of pad button names"},
        {R"({"buttons": [{"name": "J", "pad": []}]})", "buttons[0].keys: missing"},
    };
    std::ofstream(folder / "table.json") << "{}";
    Assets::SetRoot(folder.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(folder / "table.json") << c.text;
        std::string error;
        EXPECT_FALSE(Input::LoadTable("table", error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A pad control alone is enough for an axis and a button.
    std::ofstream(folder / "table.json") << R"({"axes": [{"name": "H", "pad": "leftx"}],
                                                "buttons": [{"name": "J", "pad": ["a"]}]})";
    std::string error;
    EXPECT_TRUE(Input::LoadTable("table", error)) << error;
}
}  // namespace
