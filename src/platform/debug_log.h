// The platform's debug log: one sink for developer lines, stderr unless a test or front end swaps it.
#pragma once

#include <functional>
#include <string>

using DebugLogSink = std::function<void(const std::string&)>;

// Writes one line to the current sink.
void debugLog(const std::string& line);

// Installs a sink and returns the one it replaces; an empty sink restores stderr.
DebugLogSink setDebugLogSink(DebugLogSink sink);
