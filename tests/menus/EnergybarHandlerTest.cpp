/*
 * Tests that the energy display follows the saved game's bars: the cells change at once and the
 * two refill buttons two seconds later. The fixture builds ten cells, both buttons and the holder
 * of the game data by hand, without a menu scene. Each case writes the data, calls UpdateAllEnergy
 * and looks at the buttons on either side of the delay.
 */
#include <gtest/gtest.h>

#include "data/SingltonClass.h"
#include "menus/EnergybarHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {
class EnergybarHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        holder = scene->CreateObject("Holder")->AddComponent<SingltonClass>();
        energy = scene->CreateObject("Offers")->AddComponent<EnergybarHandler>();
        for (int i = 0; i < 10; ++i) energy->EnergyCells.emplace_back(scene->CreateObject("Cell"));
        energy->watchAdButton = scene->CreateObject("Ad")->AddComponent<Button>();
        energy->buyWithPlatinumButton = scene->CreateObject("Buy")->AddComponent<Button>();
    }
    int CellsShown() const {
        int n = 0;
        for (auto& c : energy->EnergyCells) n += c->activeSelf();
        return n;
    }
    Scene* scene = nullptr;
    SingltonClass* holder = nullptr;
    EnergybarHandler* energy = nullptr;
};

TEST_F(EnergybarHandlerTest, CellsFollowTheBarsAndTheButtonsFollowTwoSecondsLater) {
    struct Case {
        int bars, platinum, cells;
        // An advert is offered below ten bars; buying also needs platinum. 14 bars still show ten
        // cells and offer neither.
        bool ad, buy;
    } cases[] = {{10, 5, 10, false, false}, {9, 0, 9, true, false}, {3, 2, 3, true, true}, {14, 2, 10, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bars);
        holder->gameData.energyBars = c.bars;
        holder->gameData.platinumCoin = c.platinum;
        // Starts from the opposite of the expected state, so the change is visible: still the old
        // state at 1.9 seconds, the new one at 2.1.
        energy->watchAdButton->SetInteractable(!c.ad);
        energy->UpdateAllEnergy();
        EXPECT_EQ(CellsShown(), c.cells);
        Run(1.9);
        EXPECT_EQ(energy->watchAdButton->interactable, !c.ad);
        Run(0.2);
        EXPECT_EQ(energy->watchAdButton->interactable, c.ad);
        EXPECT_EQ(energy->buyWithPlatinumButton->interactable, c.buy);
    }
}
}  // namespace
