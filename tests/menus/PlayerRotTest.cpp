// The menu soldier: taps take turns between shooting and jumping, and a spin dies down by itself.
#include <gtest/gtest.h>

#include "menus/PlayerRot.h"
#include "platform/anim/Animation.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// Works on a bare scene with a single object, without booting the game, so nothing but the
// component itself can move the soldier.
class PlayerRotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::SetActiveScene(&SceneManager::CreateScene("Test"));
        soldier = SceneManager::ActiveScene()->CreateObject("Soldier")->AddComponent<PlayerRot>();
        // Damping is taken off the speed each second, so a spin of 3 is down to 1 after one second
        // and reaches 0 after one and a half.
        soldier->rotationDamping = 2;
    }
    PlayerRot* soldier = nullptr;
};

TEST_F(PlayerRotTest, TwoTapsShootThenJump) {
    soldier->Release();
    EXPECT_EQ(soldier->CurrentAnim, 1);
    Run(1.1);
    soldier->Release();
    EXPECT_EQ(soldier->CurrentAnim, 0);
    // The animation stands at 0 here, so a release wrongly taken for a tap would show as 1.
    soldier->dragged = true;  // a release that ends a drag is no tap
    soldier->Release();
    EXPECT_EQ(soldier->CurrentAnim, 0);
}

TEST_F(PlayerRotTest, ASpinEitherWaySlowsToAStopWithoutTurningBack) {
    // Both directions are tried because the damping must work towards zero from either side. After
    // two seconds 3 - 2 * 2 would be -1, so the exact 0 shows that the speed stops there and does
    // not change sign.
    for (float start : {-3.f, 3.f}) {
        soldier->velocity = start;
        Run(1);
        EXPECT_NEAR(soldier->velocity, start > 0 ? 1 : -1, 0.05f);
        Run(1);
        EXPECT_EQ(soldier->velocity, 0);
        const float yaw = soldier->transform().eulerAngles().y;
        Run(0.5);
        EXPECT_NEAR(soldier->transform().eulerAngles().y, yaw, 1e-4);
    }
}
}  // namespace

#include "menus/MenuSceneFixture.h"

namespace {
// Repeats the spin on the real menu, with pointer events in place of a speed set by hand.
class MenuSoldierTest : public MenuSceneFixture {};

TEST_F(MenuSoldierTest, ADragOnTheMenuSpinsTheSoldierWhoThenComesToRest) {
    Open("MainmenuStreet");
    Run(1);
    Ui::SetFollowInput(false);
    Transform& soldier = At("/Soldier")->transform();
    const float yaw = soldier.eulerAngles().y;
    const glm::vec2 c = Ui::RectOf("/Menu/MenuCanvas/SoldierSurface").center();
    Ui::FeedPointer(0, PointerKind::Down, c.x, c.y);
    // Five moves of 20, each given its own frame, add up to 100. The pointer is then lifted at
    // that same spot, so the release itself adds no further turn.
    for (int i = 1; i <= 5; ++i) {
        Ui::FeedPointer(0, PointerKind::Move, c.x + 20.f * static_cast<float>(i), c.y);
        Frames(1);
    }
    Ui::FeedPointer(0, PointerKind::Up, c.x + 100, c.y);
    Frames(1);
    EXPECT_GT(std::abs(soldier.eulerAngles().y - yaw), 5) << "the drag turned him";
    // Five seconds leave the spin time to die down. The yaw is then read twice, half a second
    // apart, to show that it has stopped.
    Run(5);
    const float rest = soldier.eulerAngles().y;
    Run(0.5);
    EXPECT_NEAR(soldier.eulerAngles().y, rest, 1e-3) << "and he slowed to a stop";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
}  // namespace
