// The step when no pair is left, shared by the end of a pair and by new ice: a reshuffle while more
// than three tiles remain, else the loss with the caller's panel; nothing while a reshuffle runs.
#include <gtest/gtest.h>

#include <ostream>

#include "support/board_fixture.h"

namespace {

struct NoPairCase {
    const char* name;
    int pairs;
    int remain;
    bool reshuffling;
    bool reshuffles, loses;
};
void PrintTo(const NoPairCase& c, std::ostream* os) {
    *os << c.name;
}

class NoPairLeft : public BoardFixture, public ::testing::WithParamInterface<NoPairCase> {};

TEST_P(NoPairLeft, ReshufflesOrLoses) {
    const NoPairCase& c = GetParam();
    map->numberKobbleRemain = c.remain;
    map->isReseting = c.reshuffling;
    int shown = 0;
    map->stepWhenNoPairLeft(c.pairs, [&] { ++shown; });
    EXPECT_EQ(shown, c.loses ? 1 : 0);
    EXPECT_EQ(map->isGameOver, c.loses);
    EXPECT_EQ(map->isReseting, c.reshuffling || c.reshuffles);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoPairLeft,
                         ::testing::Values(NoPairCase{"APairLeft", 1, 10, false, false, false},
                                           NoPairCase{"FourTilesReshuffle", 0, 4, false, true, false},
                                           NoPairCase{"ThreeTilesLose", 0, 3, false, false, true},
                                           NoPairCase{"NoTileLoses", 0, 0, false, false, true},
                                           NoPairCase{"AReshuffleRunning", 0, 2, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
