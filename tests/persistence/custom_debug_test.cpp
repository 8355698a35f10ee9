// Tests of the developer log and the platform debug sink under it.
#include "persistence/custom_debug.h"

#include <gtest/gtest.h>

#include <vector>

#include "persistence/play_log.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/memory_preference_store.h"

namespace {

// Checks the path of a log line: CustomDebug::Log keeps it in pDocument and echoes it with a tag
// to the current debug sink. The sink and pDocument are global to the process, so the tests put
// back the sink they replaced, and the exact comparison here needs pDocument to be empty when the
// test starts.
TEST(CustomDebug, KeepsEveryLineAndMarksWhatItEchoes) {
    std::vector<std::string> lines;
    DebugLogSink previous = setDebugLogSink([&](const std::string& line) { lines.push_back(line); });

    CustomDebug::Log("first");
    CustomDebug::Log("second");

    setDebugLogSink(previous);
    EXPECT_EQ(CustomDebug::pDocument, "\nfirst\nsecond");
    EXPECT_EQ(lines, (std::vector<std::string>{"first VexoDebug ", "second VexoDebug "}));
}

TEST(DebugLog, SwappingTheSinkHandsBackThePreviousOne) {
    int firstCount = 0, secondCount = 0;
    DebugLogSink original = setDebugLogSink([&](const std::string&) { ++firstCount; });
    // The sink handed back is the first lambda. Calling it directly raises firstCount, while
    // debugLog now reaches only the second one.
    DebugLogSink first = setDebugLogSink([&](const std::string&) { ++secondCount; });
    debugLog("x");
    first("y");
    setDebugLogSink(original);
    EXPECT_EQ(firstCount, 1);
    EXPECT_EQ(secondCount, 1);
}

TEST(DebugLog, AnEmptySinkWritesToStderr) {
    // Installs an empty function, which selects the fallback to stderr instead of being called.
    DebugLogSink previous = setDebugLogSink({});
    testing::internal::CaptureStderr();
    debugLog("to stderr");
    std::string err = testing::internal::GetCapturedStderr();
    setDebugLogSink(previous);
    EXPECT_EQ(err, "to stderr\n");
}

// The store's own lines go through the developer log too, so they are tagged and kept.
TEST(CustomDebug, TheStoresCoinAndHistoryLinesAreTaggedAndKept) {
    struct Case {
        const char* start;
        void (*write)();
    };
    const Case cases[] = {
        {"addPlayerCoin :: ", [] { Save::addPlayerCoin(3); }},
        {"logLevel :: ", [] { PlayLog::logLevel(GameMode::hard1, 2, 3, 4, 1, 50, true); }},
    };
    for (const Case& c : cases) {
        MemoryPreferenceStore store;
        Save::bind(&store);
        std::vector<std::string> lines;
        DebugLogSink previous = setDebugLogSink([&](const std::string& line) { lines.push_back(line); });
        // Earlier text would satisfy the search below, so each case starts from an empty document.
        CustomDebug::pDocument.clear();
        c.write();
        setDebugLogSink(previous);
        // The store lives only for this round of the loop, so Save must let go of it before it is
        // destroyed.
        Save::bind(nullptr);
        // The newline in front makes the match begin at the start of a kept line.
        EXPECT_NE(CustomDebug::pDocument.find(std::string("\n") + c.start), std::string::npos) << c.start;
        bool tagged = false;
        // Other lines may be written along the way, so it is enough that one starts with the text
        // and carries the tag.
        for (const std::string& l : lines)
            tagged = tagged || (l.rfind(c.start, 0) == 0 && l.find(" VexoDebug ") != std::string::npos);
        EXPECT_TRUE(tagged) << c.start;
    }
}

}  // namespace
