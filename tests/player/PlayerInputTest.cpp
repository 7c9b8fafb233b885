/*
 * Feeds timed presses to a spawned player and checks what its input layer makes of them, in touch
 * mode, desktop mode or both. Results are read from the player's state flags, its position, its
 * inventory and a log of notifications that Record fills in order of arrival. Script times are
 * absolute, so tests that cover both modes rebuild the whole world for each one.
 */
#include "player/PlayerInput.h"

#include <gtest/gtest.h>

#include "mission/SharedEventManager.h"
#include "player/PlayerFixture.h"
#include "weapons/CharacterInventory.h"

namespace {

class PlayerInputTest : public PlayerFixture {
protected:
    // Subscribes `names` to the player's notifications of interest.
    void Record(PlayerBehaviour& p) {
        Object* owner = scene->CreateObject("Listener");
        auto add = [&](Notification<>& n, const char* name) {
            // The lambda keeps the bare pointer, so `name` must outlive the subscription; the
            // string literals passed below do.
            n.Subscribe(owner, [this, name] { names.push_back(name); });
        };
        add(p.CvF_OnFireHoldEvent, "Hold");
        add(p.CvF_OnFireStartEvent, "Start");
        add(p.CvF_OnFireReleaseEvent, "Release");
        add(p.CvF_OnAimStartEvent, "AimStart");
        add(p.CvF_OnAimStopEvent, "AimStop");
        add(p.CvF_OnResetStateEvent, "Reset");
        add(p.Cvf_OnStartEvent, "MoveStart");
    }
    // In order of arrival. Calling TearDown and SetUp inside a test does not empty it, as it
    // belongs to the fixture object.
    std::vector<std::string> names;
};

TEST_F(PlayerInputTest, TouchSprintButtonDrivesForwardAtFullAxis) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Script(R"({ "t": 1.2, "button": "Sprint", "down": true })");
    RunUntil(1.6);
    // The script moves no axis, so the full forward value comes from the Sprint button alone.
    EXPECT_FLOAT_EQ(input().vertical, 1);
    EXPECT_TRUE(p.isSprint);
    glm::vec3 a = position();
    double t0 = Time::timeAsDouble();
    RunUntil(2.6);
    // Distance is compared with the time that really passed on the clock, not a nominal 1.0,
    // because a run need not stop exactly on the requested second.
    EXPECT_NEAR(position().z - a.z, p.sprintSpeed * (Time::timeAsDouble() - t0), 0.3f);
}

TEST_F(PlayerInputTest, HaltedMovementStopsSprintInBothModes) {
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "touch" : "desktop");
        // The test framework has already run SetUp once, so each pass first tears that world down.
        // The calls stay paired, because the framework's own TearDown closes the world built by
        // the last pass.
        TearDown();
        SetUp();
        PlayerBehaviour& p = SpawnPlayer(mobile);
        Script(R"({ "t": 1.2, "axis": "Vertical", "value": 1 }, { "t": 1.2, "button": "Sprint", "down": true })");
        RunUntil(1.6);
        EXPECT_TRUE(p.isSprint);
        // The script never releases the axis or the button, so both are still held from here on
        // and only the halt can keep the player still.
        p.HaltPlayerMovement();
        Frames(3);
        EXPECT_FALSE(p.isSprint) << "the zero-axis step stops a running sprint";
        glm::vec3 a = position();
        Frames(20);
        EXPECT_FALSE(p.isSprint) << "the sprint button has no effect while movement is halted";
        EXPECT_NEAR(glm::length(position() - a), 0, 0.01f);
    }
}

TEST_F(PlayerInputTest, FireHoldComesBeforeStartAndLeftControlFiresInTouchMode) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Record(p);
    Script(R"({ "t": 1.2, "button": "Fire", "down": true }, { "t": 1.25, "button": "Fire", "down": false },
              { "t": 1.5, "key": "left ctrl", "down": true }, { "t": 1.55, "key": "left ctrl", "down": false })");
    RunUntil(1.4);
    // Only the first two names and the last are fixed. More entries may lie between them, as the
    // number of holds depends on how many frames the press spans.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Hold");
    EXPECT_EQ(names[1], "Start");
    EXPECT_EQ(names.back(), "Release");
    // Emptied so that the key press at 1.5 is judged by itself, without the names left by the
    // button press.
    names.clear();
    RunUntil(1.7);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Hold");
    EXPECT_EQ(names[1], "Start");
    EXPECT_EQ(names.back(), "Release");
}

TEST_F(PlayerInputTest, ZoomTogglesInTouchModeAndIsHeldInDesktopMode) {
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "touch" : "desktop");
        TearDown();
        SetUp();
        // Without this the touch pass's "AimStart" would still be in the log when the desktop pass
        // compares it.
        names.clear();
        PlayerBehaviour& p = SpawnPlayer(mobile);
        Record(p);
        Script(R"({ "t": 1.2, "button": "Zoom", "down": true }, { "t": 1.4, "button": "Zoom", "down": false })");
        RunUntil(1.3);
        EXPECT_TRUE(p.isAiming);
        RunUntil(1.6);
        // Touch: the release does nothing, the aim stays on. Desktop: the release leaves aim.
        EXPECT_EQ(p.isAiming, mobile);
        const std::vector<std::string> expected =
            mobile ? std::vector<std::string>{"AimStart"} : std::vector<std::string>{"AimStart", "AimStop"};
        EXPECT_EQ(names, expected);
    }
}

TEST_F(PlayerInputTest, DesktopModeLocksThePointerAndInteractRaisesTheHubEvent) {
    auto* hub = scene->CreateObject("Hub")->AddComponent<SharedEventManager>();
    int interacts = 0;
    hub->OnPlayerInteract.AddListener([&] { ++interacts; });
    SpawnPlayer(false);
    EXPECT_TRUE(Device::cursorLocked());
    EXPECT_FALSE(Device::cursorVisible());
    Script(R"({ "t": 1.2, "button": "Interact", "down": true }, { "t": 1.3, "button": "Interact", "down": false })");
    RunUntil(1.5);
    // The button stays down for 0.1 s, so a count of one means one event for the press, not one
    // for each frame it is held.
    EXPECT_EQ(interacts, 1);
}

TEST_F(PlayerInputTest, OnlyTheFirstLaunchChoosesWeapons) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Record(p);
    auto* inventory = player->GetComponent<CharacterInventory>();
    // The third argument ends up as the primary scope index and the fifth as the projectile index.
    // The second launch passes 4 and 0 in those places, so an overwrite would show.
    input().Launch(1, 0, 2, 0, 1, false);
    EXPECT_TRUE(input().isLaunched);
    EXPECT_EQ(inventory->currentPrimaryScopeIndex, 2);
    EXPECT_EQ(inventory->currentProjectileIndex, 1);
    input().Launch(3, 1, 4, 1, 0, false);
    EXPECT_EQ(inventory->currentPrimaryScopeIndex, 2) << "a relaunch keeps the weapons";
    EXPECT_EQ(inventory->currentProjectileIndex, 1);
    // Two launches leave one entry, so only one of them raised the reset.
    EXPECT_EQ(names, std::vector<std::string>{"Reset"});
    // This goes straight to the weapon choice, past the first-launch rule, yet the scope stays 2
    // because the inventory refuses the change itself.
    input().SelectCurrentWeapon(3, 1, 4, 1, 0, false);
    EXPECT_EQ(inventory->currentPrimaryScopeIndex, 2) << "the inventory keeps a weapon it already holds";
}

TEST_F(PlayerInputTest, ClickMoveHaltsControlAndStartsTheRouteTwoSecondsLater) {
    PlayerBehaviour& p = SpawnPlayer(true);
    Record(p);
    RunUntil(1.0);
    input().OnClickMove();
    EXPECT_FALSE(p.allowPlayerControl);
    // The click came at 1.0, so the route is due at 3.0; the checks at 2.9 and 3.1 close in on it
    // from both sides.
    RunUntil(2.9);
    EXPECT_TRUE(names.empty());
    RunUntil(3.1);
    EXPECT_EQ(names, std::vector<std::string>{"MoveStart"});
}

}  // namespace
