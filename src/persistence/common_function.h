// Duration texts for timers and "time ago" labels.
#pragma once

#include <string>

struct CommonFunction {
    // Seconds as "1d 1h 1m 1sec": days, hours and minutes only when non-zero; seconds always.
    static std::string getTimeFromSecond(int time);
    // The same, ending in "sec ago".
    static std::string getTimeMessageAgo(int time);
};
