// On the desktop, a key the player rebound and a game controller (SDL's virtual one here, read
// through SDL's controller database as a real one is) drive the player.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Prefs.h"
#include "platform/input/Gamepad.h"
#include "player/PlayerFixture.h"

namespace {
class PlayerDesktopInputTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        UseFreshDataFolder();
        Prefs::Reset();
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Gamepads::Stop();
        PlayerFixture::TearDown();
    }
    // A virtual controller with the standard layout, opened so its controls can be set.
    bool AttachController() {
        if (!Gamepads::Start()) return false;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test controller";
        device = SDL_JoystickAttachVirtualEx(&desc);
        if (device < 0) return false;
        joystick = SDL_JoystickOpen(device);
        return joystick != nullptr;
    }
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(PlayerDesktopInputTest, AReboundForwardKeyWalksThePlayer) {
    SpawnPlayer(false);
    ASSERT_TRUE(Input::Rebind("Vertical", 1, KeyCode::I));
    Run(0.5);
    glm::vec3 start = position();
    Input::FeedKey(KeyCode::W, true);  // the old key no longer walks
    Run(0.5);
    EXPECT_NEAR(glm::length(position() - start), 0, 0.05f);
    Input::FeedKey(KeyCode::W, false);
    Input::FeedKey(KeyCode::I, true);
    Run(1);
    EXPECT_GT(glm::length(position() - start), 1.f);
}

TEST_F(PlayerDesktopInputTest, AGameControllersStickWalksThePlayerAndItsTriggerFires) {
    ASSERT_TRUE(AttachController()) << SDL_GetError();
    PlayerBehaviour& p = SpawnPlayer(false);
    int fired = 0;
    p.CvF_OnFireStartEvent.Subscribe(scene->CreateObject("Listener"), [&] { ++fired; });
    Frames(2);
    EXPECT_TRUE(Gamepads::connected());
    Run(0.5);
    glm::vec3 start = position();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player
    Run(1);
    EXPECT_GT(glm::length(position() - start), 1.f);
    EXPECT_GT(input().vertical, 0.9f);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(Input::GetButton("Fire"));

    // Pulled out, the controller lets go of everything it held.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Frames(2);
    EXPECT_FALSE(Gamepads::connected());
    EXPECT_FALSE(Input::GetButton("Fire"));
}
}  // namespace
