// The developer log: every line of the run kept in memory and echoed to the platform's debug log.
#pragma once

#include <string>

struct CustomDebug {
    // All lines logged since start, each preceded by a line break.
    static inline std::string pDocument;

    static void Log(const std::string& text);
};
