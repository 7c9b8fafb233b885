#include "player/SwipeWeapon.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {

class SwipeWeaponTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Input::LoadTable(Input::kDefaultTable, error)) << error;
    }
    // The phone mode is taken from the platform when the component wakes.
    void Create(RuntimePlatform platform) {
        Device::SetHeadlessPlatform(platform);
        Scene& scene = SceneManager::CreateScene("Test");
        model = scene.CreateObject("Model");
        swipe = scene.CreateObject("Swipe")->AddComponent<SwipeWeapon>();
        swipe->SetTarget(model);
    }
    float Yaw() const {
        float y = model->transform().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    // One frame of dragging the mouse by `dx` pixels with the pointer at (x, y); returns the yaw turned.
    float Drag(float x, float y, float dx) {
        float before = model->transform().eulerAngles().y;
        Input::FeedMousePosition(x, y);
        Input::FeedMouseButton(0, true);
        Input::FeedMouseMotion(dx, 0);
        Engine::Step(Engine::kHeadlessFrame);
        float turned = model->transform().eulerAngles().y - before;
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        return turned;
    }
    SceneObject* model = nullptr;
    SwipeWeapon* swipe = nullptr;
};

TEST_F(SwipeWeaponTest, ActiveAreaIsAboveTheLowerThirdAndRightOfTheLeftStrip) {
    Input::SetScreenSize(1400, 900);
    struct Case {
        glm::vec2 pointer;  // top-left origin
        bool inside;
    } cases[] = {
        {{700, 100}, true},   // upper middle
        {{700, 590}, true},   // just above the lower third (310 px from the bottom)
        {{700, 610}, false},  // inside the lower third
        {{390, 100}, false},  // inside the left strip (1400 / 3.5 = 400)
        {{410, 100}, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(SwipeWeapon::InActiveArea(c.pointer), c.inside) << c.pointer.x << ", " << c.pointer.y;
}

TEST_F(SwipeWeaponTest, MouseDragTurnsTheModelAgainstTheDragOnlyInsideTheArea) {
    Create(RuntimePlatform::LinuxPlayer);
    Engine::Step(Engine::kHeadlessFrame);
    ASSERT_FALSE(swipe->phoneMode);
    // "Mouse X" is motion x 0.1: 10 px -> 1 unit -> 1 x 2 x 0.017453292 x -1000 x (1/60) degrees.
    const float expected = 1.0f * 2 * 0.017453292f * -1000.0f / 60.0f;
    EXPECT_NEAR(Drag(900, 100, 10), expected, 0.01f);
    EXPECT_NEAR(Drag(900, 700, 10), 0, 1e-4f) << "no turn in the lower third";
    Input::FeedMouseButton(0, false);
    Engine::Step(Engine::kHeadlessFrame);
    Input::FeedMouseMotion(10, 0);
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_NEAR(model->transform().eulerAngles().y, 360 + expected, 0.01f) << "no turn without the button";
}

TEST_F(SwipeWeaponTest, OneFingerDragOnAPhoneTurnsWithTheDrag) {
    Create(RuntimePlatform::Android);
    ASSERT_TRUE(swipe->phoneMode);
    Input::FeedPointer(0, PointerKind::Down, 900, 100);
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_NEAR(Yaw(), 0, 1e-4f) << "a touch that only began does not turn";
    Input::FeedPointer(0, PointerKind::Move, 910, 100);
    Engine::Step(Engine::kHeadlessFrame);
    // 10 px x 2 x 0.017453292 x 1000 x (1/60) degrees, the opposite sense of the mouse.
    EXPECT_NEAR(Yaw(), 10 * 2 * 0.017453292f * 1000.0f / 60.0f, 0.01f);
    float turned = Yaw();
    Input::FeedPointer(1, PointerKind::Down, 900, 200);
    Engine::Step(Engine::kHeadlessFrame);
    Input::FeedPointer(0, PointerKind::Move, 930, 100);
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_NEAR(Yaw(), turned, 1e-4f) << "two fingers do not turn";
}

}  // namespace
