// Values left in the store out of their range (an old game, a damaged file, a curious player): the
// classic run still starts on a level it has, winning moves it on by one, and counters never wrap.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "game_play_fixture.h"

namespace play_test {
namespace {

struct StoredRunCase {
    const char* name;
    int level_classic;
    int life_classic;
    int played;  // the level the run must start on
};

void PrintTo(const StoredRunCase& c, std::ostream* os) {
    *os << c.name;
}

const StoredRunCase kStoredRun[] = {
    {"negative_level", -5, 3, 1},
    {"level_zero", 0, 3, 1},
    {"lowest_level", INT_MIN, 3, 1},
    {"level_past_the_run", 400, 3, 150},
    {"highest_level_and_lives", INT_MAX, INT_MAX, 150},
};

class StoredRunValues : public GamePlayFixture, public ::testing::WithParamInterface<StoredRunCase> {};

TEST_P(StoredRunValues, StartOnALevelOfTheRunAndMoveOnByOne) {
    const StoredRunCase& c = GetParam();
    PlayModes::modePlay = PlayMode::classic;
    for (int n : {1, 150}) putLevel("Classic", n, onePairLevel());
    store.setInt("level_classic", c.level_classic);
    store.setInt("life_classic", c.life_classic);
    open();
    ASSERT_EQ(map->logicLevel->level, c.played);
    pair({1, 1}, {1, 2});
    ASSERT_EQ(map->mapState, MapState::result);
    EXPECT_EQ(stored("level_classic"), c.played + 1);
    EXPECT_GE(stored("life_classic"), c.life_classic) << "a won level never costs a life";
}

INSTANTIATE_TEST_SUITE_P(Store, StoredRunValues, ::testing::ValuesIn(kStoredRun),
                         [](const auto& info) { return std::string(info.param.name); });

// A counter at the largest int stays there when a level is won, instead of wrapping to the lowest.
using StoredCounters = GamePlayFixture;

TEST_F(StoredCounters, AtTheTopOfAnIntStayThereWhenALevelIsWon) {
    putLevel("Misson", 1, onePairLevel());
    const char* const counters[] = {"count1", "number_level_pass", "win"};
    for (const char* key : counters) store.setInt(key, INT_MAX);
    open();
    pair({1, 1}, {1, 2});
    ASSERT_EQ(map->mapState, MapState::result);
    for (const char* key : counters) EXPECT_EQ(stored(key), INT_MAX) << key;
}

}  // namespace
}  // namespace play_test
