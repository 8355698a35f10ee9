// libFuzzer entry for the level reader: any bytes in; a clean rejection naming the file, or lists the checker
// can take.
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/level_check.h"
#include "levels/level_data.h"
#include "persistence/custom_debug.h"
#include "platform/debug_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejection is logged; millions of them would only slow the run down.
    setDebugLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    if (level.parse(text, "fuzz.json")) {
        for (int mode = 0; mode <= 2; ++mode) checkLevelLimits(level, mode, 1 + static_cast<int>(size % 160));
    } else if (level.error().find("fuzz.json") == std::string::npos || !level.list_shape.empty()) {
        __builtin_trap();  // a rejection must name the file and leave nothing half read
    }
    CustomDebug::pDocument.clear();  // the developer log keeps every line in memory
    return 0;
}
