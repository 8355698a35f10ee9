// The developer log.
#include "persistence/custom_debug.h"

#include "platform/debug_log.h"

void CustomDebug::Log(const std::string& text) {
    pDocument += "\n";
    pDocument += text;
    // The marker makes our lines easy to pick out of a busy device log.
    debugLog(text + " VexoDebug ");
}
