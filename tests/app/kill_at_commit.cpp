// Linked into a test copy of pairvale-cli: PAIRVALE_KILL_AT="KEY:N" kills the process with SIGKILL right
// after the Nth commit that wrote KEY ("*" for any commit), so the kill check can aim into the
// moment a level's result is being written instead of hoping a timer lands there.
#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sqlite_preference_store.h"

namespace {

std::string aimedKey;
long aimedCount = 0;
long seenCount = 0;

void observe(const std::vector<std::string>& keys) {
    bool hit = aimedKey == "*";
    for (const std::string& k : keys) hit = hit || k == aimedKey;
    if (hit && ++seenCount == aimedCount) raise(SIGKILL);
}

const bool installed = [] {
    const char* aim = std::getenv("PAIRVALE_KILL_AT");
    if (!aim) return false;
    const std::string text = aim;
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    aimedKey = text.substr(0, colon);
    aimedCount = std::strtol(text.c_str() + colon + 1, nullptr, 10);
    SqlitePreferenceStore::setCommitObserver(observe);
    return true;
}();

}  // namespace
