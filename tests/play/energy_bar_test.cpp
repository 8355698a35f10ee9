// Tests of energy refill: the period on screen, the offline refill step and the stored refill moment.
#include "play/energy_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/sqlite_preference_store.h"
#include "play_fixture.h"
#include "support/temp_dir.h"

namespace {

using ItemType = ItemController::ItemType;

class EnergyBarTest : public play_test::PlayFixture {
  protected:
    // A bar as a screen builds it; its creation step runs on the next frame.
    EnergyBar* makeBar() {
        // The references are filled in after addBehaviour, which works because the creation step
        // waits for the next frame. A caller that does not step gets a bar whose refill step has
        // not run yet.
        Node* root = engine.createNode("EnergyBar");
        bar = root->addBehaviour<EnergyBar>();
        Node* fill = engine.createNode("fill", root);
        fill->add<Image>().fillMethod = FillMethod::Horizontal;
        bar->fillImage = fill;
        bar->txtTime = textNode("txtTime", root);
        labelNode = textNode("energy", root);
        bar->itemController = labelNode->addBehaviour<ItemController>(ItemType::energy);
        return bar;
    }
    std::int64_t now() const { return wallClock.nowUtcSeconds(); }
    // Takes an age in seconds, not a moment: 30 means that the last refill was 30 s ago by the
    // test's wall clock.
    void setLastRefill(std::int64_t secondsAgo) {
        store.setFloat("time_energy", static_cast<double>(now() - secondsAgo));
    }
    // Gives -1 when nothing is stored, which no refill moment set through setLastRefill equals.
    double storedLastRefill() const { return store.getDouble("time_energy", -1.0); }

    EnergyBar* bar = nullptr;
    Node* labelNode = nullptr;
};

// One frame is 1/60 s, so about 899.98 s of the 900 s period are left. Text and getTimeRun() drop
// the fraction, giving 14m 59sec and 899, and the fill is that one frame's share of the period.
TEST_F(EnergyBarTest, FreshBarBelowTheCapStartsAFullPeriod) {
    ItemController::setEnergyItem(2);
    makeBar();
    step();
    EXPECT_TRUE(bar->isRun);
    EXPECT_EQ(bar->totalTime, 900.0f);
    EXPECT_TRUE(bar->txtTime->activeSelf());
    EXPECT_EQ(textOf(bar->txtTime), "14m 59sec");
    EXPECT_EQ(bar->getTimeRun(), 899);
    EXPECT_DOUBLE_EQ(storedLastRefill(), static_cast<double>(now())) << "absent reads as now";
    EXPECT_NEAR(bar->fillImage->get<Image>()->fillAmount, 1.0f / 60.0f / 900.0f, 1e-6f);
}

TEST_F(EnergyBarTest, AtTheCapTheBarStandsStill) {
    ItemController::setEnergyItem(3);
    makeBar();
    step();
    EXPECT_FALSE(bar->isRun);
    EXPECT_FALSE(bar->txtTime->activeSelf());
    stepSeconds(2.0);
    EXPECT_EQ(ItemController::getNumEnergyItem(), 3);
}

// The stored moment moves by whole periods only, so the remainder counts towards the next one.
// With 2 energy and 2000 s, two periods have passed: one point reaches the cap of 3, the moment
// moves by 1800 s and 200 s are left over. An amount already above the cap, such as 5, is not cut
// down.
TEST_F(EnergyBarTest, RefillStepCreditsWholePeriodsUpToTheCap) {
    struct Case {
        int energy;
        std::int64_t offline;
        int energyAfter;
        std::int64_t advanced;
        float intoPeriod;
        bool running;
    };
    // {energy, offline s, energy after, "time_energy" advanced by, s into the new period, bar running}
    // Above the cap nothing new is stored, but the time still moves on.
    // clang-format off
    const Case cases[] = {
        {1, 2700, 3, 2700,   0.0f, false},
        {5, 2700, 5, 2700,   0.0f, false},
        {1, 1000, 2,  900, 100.0f, true},
        {2, 2000, 3, 1800, 200.0f, false},
        {0,  899, 0,    0, 899.0f, true},
        {3,  100, 3,    0, 100.0f, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        ItemController::setEnergyItem(c.energy);
        setLastRefill(c.offline);
        const double before = storedLastRefill();
        EnergyBar* b = makeBar();  // not stepped: its creation step has not run
        EXPECT_FLOAT_EQ(b->getOfflineTimeOver(), static_cast<float>(c.offline % 900)) << c.offline;
        EXPECT_FLOAT_EQ(b->updateItemOffline(), c.intoPeriod) << c.energy << " / " << c.offline;
        EXPECT_EQ(ItemController::getNumEnergyItem(), c.energyAfter) << c.energy << " / " << c.offline;
        EXPECT_DOUBLE_EQ(storedLastRefill() - before, static_cast<double>(c.advanced));
        EXPECT_EQ(b->isRun, c.running) << c.energy << " / " << c.offline;
        EXPECT_EQ(textOf(labelNode), std::to_string(c.energyAfter)) << "label redrawn";
        // The energy and the stored moment outlive the bar, so the old bar is destroyed and a
        // frame run before the next case sets them again.
        b->node().destroy();
        step();
    }
}

// 1830 s hold two whole periods, which take the energy from 1 to the cap of 3. The test never
// calls the refill itself; the creation step does.
TEST_F(EnergyBarTest, OpeningAScreenRunsTheRefillStep) {
    ItemController::setEnergyItem(1);
    setLastRefill(2 * 900 + 30);
    makeBar();
    step();
    EXPECT_EQ(ItemController::getNumEnergyItem(), 3);
    EXPECT_FALSE(bar->isRun);
    EXPECT_EQ(textOf(labelNode), "3");
}

TEST_F(EnergyBarTest, EndOfAPeriodCreditsItAndCountsTheNext) {
    ItemController::setEnergyItem(1);
    setLastRefill(898);
    makeBar();
    step();
    ASSERT_TRUE(bar->isRun);
    // 898 s and one frame are gone, so a little under 2 s remain and are cut to 1.
    EXPECT_EQ(bar->getTimeRun(), 1);

    // Wall clock and frames move together, as on a device.
    wallClock.advance(2);
    // The clock now stands 898 + 2 = 900 s after the stored moment, exactly one period, so
    // crediting it moves that moment to the present. Stepping frames alone would leave the wall
    // clock at 898 s, short of a whole period.
    stepSeconds(2.0);
    EXPECT_EQ(ItemController::getNumEnergyItem(), 2);
    EXPECT_EQ(storedLastRefill(), static_cast<double>(now())) << "one whole period credited";
    EXPECT_TRUE(bar->isRun) << "still below the cap";
    EXPECT_TRUE(bar->txtTime->activeSelf());
    EXPECT_EQ(textOf(labelNode), "2");
}

TEST_F(EnergyBarTest, TimeOutStopsAndReReadsThePeriod) {
    ItemController::setEnergyItem(5);
    setLastRefill(1234);
    makeBar();
    // Set by hand, since the bar has not been stepped; otherwise the check after timeOut() could
    // not show that it stops a running bar.
    bar->isRun = true;
    bar->timeOut();
    EXPECT_FALSE(bar->isRun);
    EXPECT_FALSE(bar->txtTime->activeSelf());
    // 1234 s hold one whole period, so the new one starts 334 s in.
    EXPECT_FLOAT_EQ(bar->currentTime, 1234.0f - 900.0f);
}

// A refill moment in the future or out of all range credits nothing and restarts the period from now;
// one before 1970 refills to the cap.
TEST_F(EnergyBarTest, AStoredRefillMomentOutOfRangeNeitherOverflowsNorFreezes) {
    struct Case {
        double stored;
        int energy;
        bool startsNow;
    };
    // 1e30 and -1e30 do not fit a 64-bit integer, and NaN fails every ordered comparison, so a
    // plain cast or a single range test would not handle them all.
    const Case cases[] = {
        {1e30, 1, true},
        {static_cast<double>(now() + 3 * 24 * 3600), 1, true},
        {std::nan(""), 1, true},
        {-1e30, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ItemController::setEnergyItem(1);
        store.setFloat("time_energy", c.stored);
        makeBar();
        step();
        EXPECT_EQ(ItemController::getNumEnergyItem(), c.energy);
        if (c.startsNow) {
            // The bad value is also replaced in the store, so it does not come back on the next
            // opening.
            EXPECT_DOUBLE_EQ(storedLastRefill(), static_cast<double>(now()));
            EXPECT_EQ(textOf(bar->txtTime), "14m 59sec");
        }
        engine.destroy(&bar->node());
        step();
    }
}

TEST_F(EnergyBarTest, PauseHoldsTheCount) {
    ItemController::setEnergyItem(0);
    makeBar();
    step();
    bar->pause();
    // The count must stay exactly here for 3 s. After continueRun() it must gain nearly 3 s more,
    // with 0.1 s of slack for frame rounding.
    const float held = bar->currentTime;
    stepSeconds(3.0);
    EXPECT_EQ(bar->currentTime, held);
    bar->continueRun();
    stepSeconds(3.0);
    EXPECT_GT(bar->currentTime, held + 2.9f);
}

TEST(EnergyStoreTest, RefillMomentKeepsFullPrecisionInTheFileStore) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    // Past 2^24 a float cannot hold every whole second; this moment is odd on purpose.
    ManualWallClock clock(1'767'225'601);
    // Two whole periods and 7 s ago. Floats of this size lie 128 s apart, so a moment stored as
    // one could lose the 7 s.
    const std::int64_t lastRefill = clock.nowUtcSeconds() - 2 * 900 - 7;
    {
        // The inner block closes this store before the file is opened again, so the values below
        // come from disk.
        SqlitePreferenceStore store(path);
        Save::bind(&store);
        store.setFloat("time_energy", static_cast<double>(lastRefill));
        store.setInt("num_item_type_2", 0);
        store.flush();
        Engine engine;
        engine.setWallClock(clock);
        auto* bar = engine.createNode("EnergyBar")->addBehaviour<EnergyBar>();
        // None of the bar's nodes or its item controller is set here, so the refill step has to
        // work without them.
        EXPECT_FLOAT_EQ(bar->updateItemOffline(), 7.0f);
        // Save keeps a pointer to the store, so it is unbound before the store is destroyed.
        Save::bind(nullptr);
    }
    SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.getDouble("time_energy", 0.0), static_cast<double>(lastRefill + 2 * 900));
    EXPECT_EQ(reopened.getDouble("time_energy", 0.0), static_cast<double>(clock.nowUtcSeconds() - 7));
    // This key holds the energy: 0 plus the two credited periods, still below the cap.
    EXPECT_EQ(reopened.getInt("num_item_type_2", -1), 2);
}

}  // namespace
