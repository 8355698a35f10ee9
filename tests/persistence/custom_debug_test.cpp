// Tests of the developer log and the platform debug sink under it.
#include "persistence/custom_debug.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/debug_log.h"

namespace {

TEST(CustomDebug, KeepsEveryLineAndMarksWhatItEchoes) {
    std::vector<std::string> lines;
    DebugLogSink previous = setDebugLogSink([&](const std::string& line) { lines.push_back(line); });
    CustomDebug::pDocument.clear();

    CustomDebug::Log("first");
    CustomDebug::Log("second");

    setDebugLogSink(previous);
    EXPECT_EQ(CustomDebug::pDocument, "\nfirst\nsecond");
    EXPECT_EQ(lines, (std::vector<std::string>{"first VexoDebug ", "second VexoDebug "}));
}

TEST(DebugLog, SwappingTheSinkHandsBackThePreviousOne) {
    int firstCount = 0, secondCount = 0;
    DebugLogSink original = setDebugLogSink([&](const std::string&) { ++firstCount; });
    DebugLogSink first = setDebugLogSink([&](const std::string&) { ++secondCount; });
    debugLog("x");
    first("y");
    setDebugLogSink(original);
    EXPECT_EQ(firstCount, 1);
    EXPECT_EQ(secondCount, 1);
}

TEST(DebugLog, AnEmptySinkWritesToStderr) {
    DebugLogSink previous = setDebugLogSink({});
    testing::internal::CaptureStderr();
    debugLog("to stderr");
    std::string err = testing::internal::GetCapturedStderr();
    setDebugLogSink(previous);
    EXPECT_EQ(err, "to stderr\n");
}

}  // namespace
