/*
 * Steps a headless engine with fed mouse and touch input and counts how often the component's
 * swipe event reaches a listener. Input is fed before each step, so the frame that follows sees
 * it. Together the tests hold the event to one firing per component and to the pointer kind that
 * fits the platform.
 */
#include "player/SwipeChecker.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {
using SwipeCheckerTest = EngineFixture;

TEST_F(SwipeCheckerTest, FiresOnceAtTheFirstPressOfItsLife) {
    Scene& scene = SceneManager::CreateScene("Test");
    auto* checker = scene.CreateObject("Checker")->AddComponent<SwipeChecker>();
    int fired = 0;
    checker->onSwipeEvent.AddListener([&] { ++fired; });
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_EQ(fired, 0);
    // Press and release each get a frame of their own, so three separate presses reach the
    // component. Only the first counts, and `pressed` stays true after the last release.
    for (int press = 0; press < 3; ++press) {
        Input::FeedMouseButton(0, true);
        Engine::Step(Engine::kHeadlessFrame);
        Input::FeedMouseButton(0, false);
        Engine::Step(Engine::kHeadlessFrame);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(checker->pressed);
}

TEST_F(SwipeCheckerTest, OnAPhoneTheFirstTouchFiresAndTheMouseDoesNot) {
    // Set before the component exists, so it finds a phone whenever it reads the platform.
    Device::SetHeadlessPlatform(RuntimePlatform::Android);
    Scene& scene = SceneManager::CreateScene("Test");
    auto* checker = scene.CreateObject("Checker")->AddComponent<SwipeChecker>();
    int fired = 0;
    checker->onSwipeEvent.AddListener([&] { ++fired; });
    Input::FeedMouseButton(0, true);
    Engine::Step(Engine::kHeadlessFrame);
    Input::FeedMouseButton(0, false);
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_EQ(fired, 0);
    Input::FeedPointer(0, PointerKind::Down, 100, 100);
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_EQ(fired, 1);
}

}  // namespace
