// Duration texts for timers and "time ago" labels.
#include "persistence/common_function.h"

namespace {
std::string durationText(int time, const char* secondsWord) {
    int d = time / 86400;
    int h = time / 3600 - 24 * d;
    // Minutes are taken from what is left after the hours, then the whole days are removed; this
    // lands on the plain remainder for any time >= 0 and is kept as the timers always wrote it.
    int m = (time - 3600 * h) / 60 - 1440 * d;
    int s = time - 86400 * d - 3600 * h - 60 * m;

    std::string text;
    if (time > 86399) text += std::to_string(d) + "d ";
    if (h > 0) text += std::to_string(h) + "h ";
    if (m > 0) text += std::to_string(m) + "m ";
    text += std::to_string(s) + secondsWord;
    return text;
}
}  // namespace

std::string CommonFunction::getTimeFromSecond(int time) {
    return durationText(time, "sec");
}

std::string CommonFunction::getTimeMessageAgo(int time) {
    return durationText(time, "sec ago");
}
