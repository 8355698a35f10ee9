// The seeded random source: a seed repeats its sequence, and draws stay within their bounds.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<int> draws(SeededRandom& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.range(0, 1000));
    return out;
}

TEST(SeededRandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    SeededRandom a(42), b(42), c(43);
    auto seqA = draws(a, 50);
    EXPECT_EQ(seqA, draws(b, 50));
    EXPECT_NE(seqA, draws(c, 50));
    EXPECT_FLOAT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
    a.reseed(42);
    EXPECT_EQ(draws(a, 50), seqA);
}

// A seed's numbers are the game's own, not a standard library's: a phone (LLVM's library) and a desktop
// (GNU's) deal the same boards. The engine's first output for 5489 is 3499211612, fixed by the standard.
TEST(SeededRandomTest, ASeedGivesTheseNumbersWithEveryStandardLibrary) {
    struct Case {
        std::uint32_t seed;
        std::vector<int> thousand;  // range(0, 1000)
        std::vector<int> offset;    // range(-3, 17)
        std::vector<int> widest;    // range(INT_MIN, INT_MAX)
        std::vector<float> floats;  // range(-2.0f, 0.5f)
    };
    const Case cases[] = {
        {1u,
         {845, 139, 124, 368, 263, 313},
         {8, -2, 16, 9},
         {-1750892400, -444182399},
         {-1.53434956f, -1.03022313f, -1.13609838f}},
        {42u,
         {542, 67, 876, 414, 26, 335},
         {-3, 1, 7, 10},
         {-1477492270, -1718094634},
         {-1.85479105f, -0.851877928f, 0.165440321f}},
        {5489u,
         {612, 302, 734, 585, 204, 391},
         {6, 2, 15, 0},
         {-1728550813, 202810917},
         {-1.30375457f, -1.5290451f, -0.632796288f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        SeededRandom r(c.seed);
        std::vector<int> thousand, offset, widest;
        std::vector<float> floats;
        for (std::size_t i = 0; i < c.thousand.size(); ++i) thousand.push_back(r.range(0, 1000));
        for (std::size_t i = 0; i < c.offset.size(); ++i) offset.push_back(r.range(-3, 17));
        for (std::size_t i = 0; i < c.widest.size(); ++i) widest.push_back(r.range(INT_MIN, INT_MAX));
        for (std::size_t i = 0; i < c.floats.size(); ++i) floats.push_back(r.range(-2.0f, 0.5f));
        EXPECT_EQ(thousand, c.thousand);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(widest, c.widest);
        EXPECT_EQ(floats, c.floats);  // exact: the same float arithmetic everywhere
    }
}

TEST(SeededRandomTest, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
    SeededRandom r(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(1, 15);  // a background number 1..14
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 15);
        sawMin = sawMin || v == 1;
        sawMax = sawMax || v == 14;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(SeededRandomTest, FloatsStayInTheClosedRange) {
    SeededRandom r(9);
    for (int i = 0; i < 2000; ++i) {
        float v = r.range(-2.0f, 0.5f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 0.5f);
    }
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

}  // namespace
