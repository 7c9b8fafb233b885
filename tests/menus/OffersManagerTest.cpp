// The offers layer over the main menu: energy bought with platinum, the weapons carousel and the
// reward particles.
#include <gtest/gtest.h>

#include "effects/TweenUIParticle.h"
#include "menus/EnergybarHandler.h"
#include "menus/MenuSceneFixture.h"
#include "menus/OffersManager.h"

namespace {
constexpr const char* kEnergy = "/Offers/Canvas/EnergyPanel";

class OffersManagerTest : public MenuSceneFixture {
protected:
    void OpenMenu() {
        Open("MainmenuStreet");
        Run(1);
    }
    static OffersManager& Offers() { return *OffersManager::instance; }
    // Adds one for each cell that is itself switched on. It reads activeSelf, so the count does
    // not depend on whether the panel around the cells is visible.
    static int CellsShown() {
        int n = 0;
        for (auto& c : Offers().GetComponent<EnergybarHandler>()->EnergyCellsPanel) n += c->activeSelf();
        return n;
    }
};

TEST_F(OffersManagerTest, AnEnergyBarIsBoughtWithPlatinumOrRefusedWithTheReasonAndTheBuyIsSaved) {
    // One bar is missing and there is no platinum, so the first half of the test can only end in a
    // refusal.
    Game().energyBars = 4;
    Game().platinumCoin = 0;
    OpenMenu();
    ASSERT_TRUE(Ui::Click("/Offers/Canvas/TopLine/MoreEnergy"));
    Frames(2);
    ASSERT_TRUE(Shown(kEnergy));
    EXPECT_EQ(CellsShown(), 4);
    Get<Button>(std::string(kEnergy) + "/Buy")->SetInteractable(true);  // as it is before the 2 s refresh
    ASSERT_TRUE(Ui::Click(std::string(kEnergy) + "/Buy"));
    Frames(1);
    EXPECT_EQ(Game().energyBars, 4);
    EXPECT_EQ(Get<Text>(std::string(kEnergy) + "/Message")->text, "Not enough platinum: an energy bar costs 1, you have 0.");
    // Waiting 2.1 s passes the 2 s refresh, which greys out Buy while the balance is 0 but leaves
    // WatchAd usable.
    Run(2.1);
    EXPECT_FALSE(Get<Button>(std::string(kEnergy) + "/Buy")->interactable);
    EXPECT_TRUE(Get<Button>(std::string(kEnergy) + "/WatchAd")->interactable);

    // The balance is changed directly in the data, so the panel is shown again and given another
    // refresh before Buy is pressed.
    Game().platinumCoin = 3;
    Offers().ShowEnergyData();
    Run(2.1);
    ASSERT_TRUE(Ui::Click(std::string(kEnergy) + "/Buy"));
    Frames(1);
    // One purchase moves both numbers, 4 + 1 = 5 bars and 3 - 1 = 2 platinum, and the cells and
    // the top line must follow.
    EXPECT_EQ(Game().energyBars, 5);
    EXPECT_EQ(Game().platinumCoin, 2);
    EXPECT_EQ(CellsShown(), 5);
    EXPECT_EQ(Get<Text>("/Offers/Canvas/TopLine/Platinum")->text, "2");

    // The restart drops what is in memory, so 5 and 2 can come back only if the purchase itself
    // saved them.
    Restart("MainmenuStreet");
    EXPECT_EQ(Game().energyBars, 5);
    EXPECT_EQ(Game().platinumCoin, 2);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(OffersManagerTest, TheCarouselGoesRoundAndAPressDuringAMoveOnlyRestartsTheLock) {
    OpenMenu();
    ASSERT_TRUE(Ui::Click("/Menu/MenuCanvas/Offers"));
    Frames(2);
    EXPECT_TRUE(Shown("/Offers/Canvas/OffersPanel/WeaponPanel")) << "the menu's offers open on the weapons";
    EXPECT_TRUE(Shown("/Offers/Canvas/OffersPanel/Sidebar/Tab2/Highlight"));
    // Left raises the index by one, so eight presses visit 1 to 7 and the last wraps, 8 % 8 = 0.
    for (int i = 1; i <= 8; ++i) {
        Offers().Left();
        EXPECT_EQ(Offers().Currentweaponoffer, i % 8);
        Run(0.25);
        Offers().Left();  // mid-move: ignored, and the lock starts again
        EXPECT_EQ(Offers().Currentweaponoffer, i % 8);
        // By now 0.65 s have passed since the accepted press but only 0.4 s since the ignored one.
        // A lock that had not been restarted would already be open here. The next 0.15 s bring the
        // wait to 0.55 s, just past the 0.5 s lock.
        Run(0.4);
        EXPECT_FALSE(Offers().nextAllow) << "0.5 s after the ignored press has not passed";
        Run(0.15);
        EXPECT_TRUE(Offers().nextAllow);
    }
    EXPECT_EQ(Offers().Currentweaponoffer, 0);
    EXPECT_NEAR(Offers().WeaponOffers[0]->anchoredPosition.x, 0, 0.5f);
    // Right lowers the index, so from 0 it wraps to 7. Once the move ends, card 7 sits in the
    // centre and card 0 rests at -kCardOffset.
    Offers().Right();
    EXPECT_EQ(Offers().Currentweaponoffer, 7);
    Run(0.6);
    EXPECT_NEAR(Offers().WeaponOffers[7]->anchoredPosition.x, 0, 0.5f);
    EXPECT_NEAR(Offers().WeaponOffers[0]->anchoredPosition.x, -OffersManager::kCardOffset, 0.5f);
}

TEST_F(OffersManagerTest, ParticlesWithoutAnAnchorGoUnderTheLastOneAndClearThemselvesAway) {
    OpenMenu();
    auto* anchor = Get<RectTransform>("/Offers/Canvas/OffersPanel/GoldPanel/FreeGold");
    Offers().ShowOfferData();
    Offers().SetParticleParentTransform(anchor);
    // No anchor is passed here, so the burst must land under the transform handed to
    // SetParticleParentTransform just before.
    Offers().ShowGoldParticles();
    SceneObject* burst = Offers().obj.get();
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->transform().parent(), &anchor->transform());
    Frames(1);
    auto* flight = burst->GetComponent<TweenUIParticle>();
    ASSERT_FALSE(flight->particles.empty());
    // Height is read as a position whose y shrinks towards the top of the screen, so flying up
    // means a smaller value.
    const float start = flight->particles[0]->transform().position().y;
    RunRealtime(1);
    EXPECT_LT(flight->particles[0]->transform().position().y, start) << "flying up the screen";
    RunRealtime(2.9);
    // Asks the manager's own handle and not burst, because the raw pointer is no longer valid once
    // the object has been destroyed.
    EXPECT_FALSE(Offers().obj) << "gone 2 s after the last picture set off";
}

TEST_F(OffersManagerTest, ClosingTheLayerBringsTheMenuBack) {
    OpenMenu();
    // HideData must restore the canvas on each pass, since the next button to be clicked lies
    // under it.
    for (const char* button : {"Achievements", "DailyReward", "FreeGift", "Offers"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Ui::Click(std::string("/Menu/MenuCanvas/") + button));
        Frames(2);
        EXPECT_FALSE(Shown("/Menu/MenuCanvas"));
        Offers().HideData();
        Frames(1);
        EXPECT_TRUE(Shown("/Menu/MenuCanvas"));
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
}  // namespace
