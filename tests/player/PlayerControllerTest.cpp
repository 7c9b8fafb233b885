/*
 * Plays one scripted hold of Fire and checks that the character's yaw and attack value move to the
 * firing pose while it lasts and return after the release.
 */
#include "player/PlayerController.h"

#include <gtest/gtest.h>

#include "player/PlayerFixture.h"

namespace {

using PlayerControllerTest = PlayerFixture;

TEST_F(PlayerControllerTest, FireBlendsIntoTheAttackPoseTowardTheCameraAndBack) {
    auto* camera = scene->CreateObject("Camera");
    camera->transform().SetEulerAngles({0, 350, 0});
    auto* character = scene->CreateObject("Character");
    character->transform().SetEulerAngles({0, 10, 0});
    auto* controller = character->AddComponent<PlayerController>();
    controller->mainCamera = &camera->transform();
    // No frame has run yet, so the resting yaw is already known here; the rotation is set before
    // AddComponent for that reason.
    EXPECT_FLOAT_EQ(controller->defaultRotation, 10);
    Script(R"({ "t": 0.5, "button": "Fire", "down": true }, { "t": 2.0, "button": "Fire", "down": false })");
    RunUntil(1.9);
    EXPECT_NEAR(controller->attackValue, 1, 0.01f);
    float yaw = character->transform().eulerAngles().y;
    // Through 0 the two headings are 20 degrees apart, the other way round 340.
    EXPECT_NEAR(yaw, 350, 0.5f) << "turns the short way round to the camera's heading";
    RunUntil(3.5);
    EXPECT_NEAR(controller->attackValue, 0, 0.01f);
    EXPECT_NEAR(character->transform().eulerAngles().y, 10, 0.5f);
}

}  // namespace
