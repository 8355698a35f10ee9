// The main menu's energy counter: its count, the refill countdown, the full mark and the refill step.
#include <gtest/gtest.h>

#include <cstdint>

#include "play/energy_bar.h"
#include "play/game_static.h"
#include "play/item_controller.h"
#include "screens_fixture.h"

namespace {

class MenuEnergyBarTest : public screens_test::ScreensFixture {
  protected:
    Node* bar() const { return find("Canvas/PlayerCoin/EnergyBar"); }
    std::int64_t now() const { return wallClock.nowUtcSeconds(); }
};

TEST_F(MenuEnergyBarTest, TheTopBarShowsTheCountTheCountdownAndTheFullMark) {
    struct Case {
        int energy;
        int secondsSinceRefill;  // negative: "time_energy" absent
        const char* count;
        bool counting;
        const char* time;
    };
    const Case cases[] = {
        {2, -1, "2", true, "14m 59sec"},        // a fresh period
        {1, 2700 + 60, "3", false, ""},         // three periods passed offline: refilled to the cap
        {1, 900 + 300, "2", true, "9m 59sec"},  // one period passed, five minutes into the next
        {5, -1, "5", false, ""},                // above the cap: nothing refills
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy * 10000 + c.secondsSinceRefill);
        store.deleteAll();
        ItemController::setEnergyItem(c.energy);
        if (c.secondsSinceRefill >= 0)
            store.setFloat("time_energy", static_cast<double>(now() - c.secondsSinceRefill));
        openMain();
        ASSERT_NE(bar(), nullptr);
        EnergyBar* energy = bar()->getBehaviour<EnergyBar>();
        EXPECT_EQ(GameStatic::energyBar.get(), energy);
        EXPECT_EQ(textOf(bar()->find("numEnergy")), c.count);
        EXPECT_EQ(active("Canvas/PlayerCoin/EnergyBar/bar/txtTime"), c.counting);
        EXPECT_EQ(active("Canvas/PlayerCoin/EnergyBar/bar/txtFull"), !c.counting);
        if (c.counting)
            EXPECT_EQ(textOf(energy->txtTime), c.time);
        else
            EXPECT_FLOAT_EQ(energy->fillImage->get<Image>()->fillAmount, 1.0f);
    }
}

TEST_F(MenuEnergyBarTest, SpendingBelowTheCapStartsTheCountdownAndAPeriodRefillsOne) {
    ItemController::setEnergyItem(3);
    openMain();
    EnergyBar* energy = bar()->getBehaviour<EnergyBar>();
    ASSERT_FALSE(energy->isRun);
    ItemController spender(ItemController::ItemType::energy);
    ASSERT_TRUE(spender.useEnergyItem());
    step();
    EXPECT_TRUE(energy->isRun);
    EXPECT_EQ(textOf(bar()->find("numEnergy")), "2");
    EXPECT_TRUE(active("Canvas/PlayerCoin/EnergyBar/bar/txtTime"));

    // A whole period later the bar credits it and shows the cap.
    wallClock.advance(900);
    energy->currentTime = energy->totalTime;
    step();
    EXPECT_EQ(ItemController::getNumEnergyItem(), 3);
    EXPECT_EQ(textOf(bar()->find("numEnergy")), "3");
    EXPECT_TRUE(active("Canvas/PlayerCoin/EnergyBar/bar/txtFull"));
}

// Beside the coins, not over them.
TEST_F(MenuEnergyBarTest, ItSitsBesideTheCoinCounter) {
    openMain();
    Node* coins = find("Canvas/PlayerCoin");
    const float energyRight = bar()->position().x + bar()->get<Image>()->size.x / 2;
    const float coinsLeft = coins->position().x - coins->get<Image>()->size.x / 2;
    EXPECT_LT(energyRight, coinsLeft);
    EXPECT_FLOAT_EQ(bar()->position().y, coins->position().y);
}

}  // namespace
