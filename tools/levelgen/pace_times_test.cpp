// The level generator's pace curve and its table of the paced bot's times.
#include "pace_times.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "curve.h"

using namespace levelgen;

namespace {

PaceTimes sampleTimes() {
    PaceTimes t;
    // 2, 3, 4.5, 6, 7.5, 10 s a pair
    t.seconds = {50.0, 70.0, 100.0, 130.0, 160.0, 210.0};
    return t;
}

std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + std::to_string(getpid()))).string();
}

}  // namespace

TEST(PaceTimes, ReadsBetweenTheMeasuredPacesAndOnPastTheEnds) {
    const PaceTimes t = sampleTimes();
    const struct {
        double pace, seconds;
    } cases[] = {
        {2.0, 50.0},   {2.5, 60.0},   {4.5, 100.0},
        {5.0, 110.0},  {10.0, 210.0}, {1.0, 30.0},  // on along the first two
        {12.0, 250.0},                              // on along the last two
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(t.at(c.pace), c.seconds) << c.pace << " s a pair";
}

TEST(PaceTimes, TableKeepsItsRowsAndNamesTheBadLine) {
    const std::string file = tempFile("pace_table");
    PaceTable table;
    table["Level/Misson/level1.json"] = {"00000000000000ab", sampleTimes()};
    PaceTimes odd;
    odd.seconds = {1.25, 2.0, 3.0, 4.0, 5.0, 6.04};
    table["Level/Major/level3.json"] = {"00000000000000cd", odd};
    ASSERT_TRUE(writePaceTable(file, table));
    std::string error;
    std::optional<PaceTable> back = readPaceTable(file, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at("Level/Misson/level1.json").key, "00000000000000ab");
    EXPECT_EQ(back->at("Level/Misson/level1.json").times.seconds, sampleTimes().seconds);
    // Tenths of a second are kept, which is what every later run reads.
    EXPECT_NEAR(back->at("Level/Major/level3.json").times.seconds[5], 6.0, 1e-9);

    for (const char* bad :
         {"Level/Misson/level1.json abc 1 2 3\n", "Level/Misson/level1.json abc 1 2 3 4 5 6 7\n",
          "Level/Misson/level1.json abc 1 2 x 4 5 6\n"}) {
        std::ofstream(file) << "# a comment\n" << bad;
        std::string message;
        EXPECT_FALSE(readPaceTable(file, message)) << bad;
        EXPECT_NE(message.find(file + ":2:"), std::string::npos) << message;
    }
    std::filesystem::remove(file);
    std::string message;
    EXPECT_FALSE(readPaceTable(file, message));
    EXPECT_NE(message.find(file), std::string::npos);
}

// Times belong to a layout: new limits leave the key alone, a moved tile cell changes it.
TEST(PaceTimes, LayoutKeyIgnoresTheTimesAndFollowsTheOutline) {
    LevelSpec s;
    s.shape = IntGrid(12, 18, 0);
    for (int c = 2; c <= 7; ++c) s.shape[3][c] = 1;
    s.timeDead = 100;
    s.timeStar1 = 90;
    s.timeStar2 = 60;
    s.timeStar3 = 30;
    const std::string key = layoutKey(s);
    EXPECT_EQ(key.size(), 16u);
    LevelSpec retimed = s;
    retimed.timeDead = 400;
    retimed.timeStar3 = 12;
    EXPECT_EQ(layoutKey(retimed), key);
    LevelSpec moved = s;
    moved.shape[3][2] = 0;
    moved.shape[4][2] = 1;
    EXPECT_NE(layoutKey(moved), key);
    EXPECT_EQ(pairsOf(s), 3);
}

// The curve the stars are meant to follow: ordered limits everywhere, the mission's first band far from
// 2.5 s a pair, its last band around it, its countdown near 7 s a pair at the end and far on the first
// levels; classic files that are also mission levels share the mission curve.
TEST(PaceCurve, LimitsAreOrderedAndTheMissionCurveHasItsShape) {
    for (LevelSet set : {LevelSet::Mission, LevelSet::Classic, LevelSet::Major}) {
        for (int level = 1; level <= levelsIn(set); ++level) {
            const LimitPaces p = limitPaces(set, level);
            EXPECT_LT(p.three, p.two) << setName(set) << " " << level;
            EXPECT_LT(p.two, p.one) << setName(set) << " " << level;
            EXPECT_LT(p.one, p.dead) << setName(set) << " " << level;
            EXPECT_GT(p.three, 2.0) << setName(set) << " " << level;
        }
    }
    auto mission = [](int m) {
        return m <= 75 ? limitPaces(LevelSet::Mission, m) : limitPaces(LevelSet::Classic, m - 75);
    };
    for (int m = 1; m <= 25; ++m) {
        EXPECT_GE(mission(m).three, 3.2) << m;
        EXPECT_GE(mission(m).dead, 12.0) << m;
    }
    double three = 0, dead = 0;
    for (int m = 126; m <= 150; ++m) {
        three += mission(m).three / 25;
        dead += mission(m).dead / 25;
    }
    EXPECT_NEAR(three, 2.5, 0.1);
    EXPECT_NEAR(dead, 7.0, 0.3);
    for (int m = 76; m <= 150; ++m) {
        EXPECT_LT(mission(m).three, 4.0) << m;
        EXPECT_GT(mission(m).one, 4.0) << m;
    }
}
