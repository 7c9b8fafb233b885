/*
 * Checks that the handler behind the menu buttons swaps its level-complete screen for a panel
 * after a delay, and that its Resume reaches the game manager, which clears the pause, restores
 * time and hides the pause panel.
 */
#include <gtest/gtest.h>

#include "mission/GameplayHandler.h"
#include "mission/MissionFixture.h"

namespace {
using GameplayHandlerTest = MissionFixture;

TEST_F(GameplayHandlerTest, TheLevelCompleteScreenGivesWayToItsPanelAfterFourSeconds) {
    Build({{"gate"}});
    auto* handler = scene->CreateObject("Buttons")->AddComponent<GameplayHandler>();
    handler->LevelCompScreen = Panel(*scene, "Screen", nullptr, false);
    handler->LevelCompPanel = Panel(*scene, "Panel", nullptr, false);
    handler->levelCompleted();
    EXPECT_TRUE(Shown(handler->LevelCompScreen));
    // The swap is due at four seconds, so the checks at 3.9 and 4.1 bracket it.
    Run(3.9);
    EXPECT_FALSE(Shown(handler->LevelCompPanel));
    Run(0.2);
    EXPECT_FALSE(Shown(handler->LevelCompScreen));
    EXPECT_TRUE(Shown(handler->LevelCompPanel));
}

TEST_F(GameplayHandlerTest, ResumeFromThePauseMenuRestoresFullSpeed) {
    Build({{"gate"}});
    auto* handler = scene->CreateObject("Buttons")->AddComponent<GameplayHandler>();
    gm->Pause();
    handler->Resume();
    EXPECT_FALSE(gm->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(hud->pausePanel));
}
}  // namespace
