// The rating panel: which wins offer it, what each star does, and cancelling.
#include "screens/rating.h"

#include "screens/popup.h"
#include "screens_fixture.h"

namespace {

using play_test::onePairLevel;
using screens_test::ScreensFixture;

class RatingTest : public ScreensFixture {
  protected:
    // Plays and wins one level; "win" starts from 1 when absent, so after n wins it holds n + 1.
    void winOnce() {
        putLevel("Misson", 1, onePairLevel());
        open();
        // The level has a single pair, so removing it wins.
        pair({1, 1}, {1, 2});
    }
    // The instance is read anew on each call because every win opens the scene again.
    menuRate* rate() const { return menuRate::instance.get(); }
    bool offered() const { return rate() && rate()->panelRate->cover()->activeSelf(); }
};

TEST_F(RatingTest, OfferedAtTheNinthAndNineteenthWinUntilRated) {
    struct Case {
        int winsBefore;
        int rateOk;
        bool offered;
    };
    // With 8 wins before, the key holds 9, the next win is the ninth and the offer appears. The
    // last case has the right count for an offer, but a rateOk of -1 blocks it.
    const Case cases[] = {
        {0, 0, false},  {7, 0, false}, {8, 0, true},   {9, 0, false},
        {17, 0, false}, {18, 0, true}, {19, 0, false}, {18, -1, false},
    };
    for (const Case& c : cases) {
        if (c.winsBefore > 0)
            store.setInt("win", c.winsBefore + 1);
        else
            store.deleteKey("win");
        store.setInt("rateOk", c.rateOk);
        winOnce();
        const int win = c.winsBefore + 1;
        EXPECT_EQ(stored("win"), win + 1) << "win " << win;
        EXPECT_EQ(offered(), c.offered) << "win " << win;
    }
}

TEST_F(RatingTest, HappyStarsOpenTheStorePageAndAnyStarEndsTheOffer) {
    struct Case {
        int stars;
        bool opensStore;
    };
    const Case cases[] = {{1, false}, {3, false}, {4, true}, {5, true}};
    for (const Case& c : cases) {
        // The case before left -1 here, which would let the check below pass without a new write.
        store.setInt("rateOk", 0);
        urls.opened.clear();
        winOnce();
        // The panel is opened directly, so the stars do not depend on the win count.
        rate()->show();
        rate()->StarRate(c.stars);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(rate()->starYellow[k]->activeSelf(), k < c.stars) << c.stars;
        EXPECT_EQ(stored("rateOk"), -1);
        // After a first tap of 1, a counted 5 would open the store page and fail the size check.
        rate()->StarRate(5);  // a second tap while it closes changes nothing
        stepSeconds(0.4);
        EXPECT_TRUE(offered()) << c.stars;
        EXPECT_TRUE(urls.opened.empty());
        // The panel closes between 0.4 and 0.6 seconds after the star, and the page is not opened
        // before 0.4.
        stepSeconds(0.2);
        EXPECT_FALSE(offered()) << c.stars;
        ASSERT_EQ(urls.opened.size(), c.opensStore ? 1u : 0u) << c.stars;
        if (c.opensStore) {
            EXPECT_EQ(urls.opened[0], GameConfig::store_page_url);
        }
    }
}

TEST_F(RatingTest, CancellingAtTheNinthWinOffersItAgainAtTheNineteenth) {
    // A stored 9 means eight wins are done, so this win is the ninth.
    store.setInt("win", 9);
    winOnce();
    ASSERT_TRUE(offered());
    rate()->ButtonCancel();
    stepSeconds(0.3);
    EXPECT_FALSE(offered());
    // Cancelling leaves 0 where a star writes -1, which keeps the later offer possible.
    EXPECT_EQ(stored("rateOk"), 0);
    store.setInt("win", 19);
    winOnce();
    EXPECT_TRUE(offered());
}

}  // namespace
