// The seeded random source: a seed repeats its sequence, and draws stay within their bounds.
#include "platform/random.h"

#include <gtest/gtest.h>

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
