// Tests of the duration texts.
#include "persistence/common_function.h"

#include <gtest/gtest.h>

namespace {

// Runs each row through both duration functions, which must agree on the text and differ only in
// the ending.
struct DurationCase {
    int seconds;
    const char* text;
};

// Larger units that are zero drop out, but the seconds stay: 86400 gives 1d 0, and two days with
// 59 seconds skip hours and minutes.
const DurationCase durations[] = {
    {0, "0"},
    {59, "59"},
    {60, "1m 0"},
    {900, "15m 0"},
    {3600, "1h 0"},
    {3661, "1h 1m 1"},
    {86399, "23h 59m 59"},
    {86400, "1d 0"},
    {90061, "1d 1h 1m 1"},
    {2 * 86400 + 59, "2d 59"},
    {3 * 86400 + 7200 + 120 + 3, "3d 2h 2m 3"},
};

TEST(CommonFunction, DurationTextsCountDaysHoursMinutesAndSeconds) {
    for (const DurationCase& c : durations) {
        EXPECT_EQ(CommonFunction::getTimeFromSecond(c.seconds), std::string(c.text) + "sec") << c.seconds;
        EXPECT_EQ(CommonFunction::getTimeMessageAgo(c.seconds), std::string(c.text) + "sec ago") << c.seconds;
    }
}

}  // namespace
