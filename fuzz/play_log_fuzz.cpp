// Fuzz target: any text under the two play-history keys. Reading gives an array, appending leaves a
// JSON array with the new entry last, and a text that was not an array is kept aside, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/custom_debug.h"
#include "persistence/play_log.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/json_depth.h"
#include "platform/memory_preference_store.h"

namespace {

using nlohmann::ordered_json;

// An array the game takes: JSON, an array, nested no deeper than stored values may be.
bool isArrayText(const std::string& text) {
    if (!jsonNestingWithin(text)) return false;
    ordered_json j = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    return !j.is_discarded() && j.is_array();
}

void require(bool ok) {
    if (!ok) std::abort();
}

// One history through its whole life: read, appended to, cleared. Each text is parsed as few times
// as the checks allow: the run is judged by executions per second.
template <typename Append, typename Read, typename Clear>
void exercise(MemoryPreferenceStore& store, const std::string& key, const std::string& text, Append append,
              Read read, Clear clear) {
    store.setString(key, text);
    const bool wasArray = text.empty() || isArrayText(text);
    const ordered_json before = read();
    require(before.is_array());
    require(store.getString(key) == text);  // reading never rewrites

    append();
    const std::string after = store.getString(key);
    require(jsonNestingWithin(after));
    const ordered_json got = ordered_json::parse(after, nullptr, /*allow_exceptions=*/false);
    require(got.is_array());
    require(got.size() == (wasArray ? before.size() + 1 : 1));
    require(got.back().is_object());
    if (!wasArray && !text.empty()) require(store.getString(PlayLog::badCopyKey(key)) == text);

    clear();
    require(!store.hasKey(key) && read().empty());
    store.deleteKey(PlayLog::badCopyKey(key));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setDebugLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryPreferenceStore* store = new MemoryPreferenceStore();
    Save::bind(store);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // One history per input, chosen by its length: the two share the reader, and each run costs half.
    if (size % 2 == 0)
        exercise(
            *store, "log_level_data", text,
            [] { PlayLog::logLevel(GameMode::event, 0, 7, 12, 0, 450, false); },
            [] { return PlayLog::getLogLevelData(); }, [] { PlayLog::clearLogLevelData(); });
    else
        exercise(
            *store, "log_use_coin_data", text, [] { PlayLog::logUseCoin(GameMode::hard1, 4, 5, 20, true); },
            [] { return PlayLog::getLogUseCoinData(); }, [] { PlayLog::clearLogUseCoinData(); });
    CustomDebug::pDocument.clear();
    return 0;
}
