// The platform's debug log sink.
#include "platform/debug_log.h"

#include <cstdio>
#include <utility>

namespace {
DebugLogSink& currentSink() {
    // A function-local static, so lines logged during static initialisation still find a sink.
    static DebugLogSink sink;
    return sink;
}
}  // namespace

void debugLog(const std::string& line) {
    const DebugLogSink& sink = currentSink();
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

DebugLogSink setDebugLogSink(DebugLogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}
