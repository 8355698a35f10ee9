// The local play history.
#include "persistence/play_log.h"

#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/json_depth.h"

using nlohmann::ordered_json;

namespace {
// The history under `key`. A text that is not a JSON array reads as empty; when we are about to
// overwrite it, the text is first copied aside so a broken log is never lost without a trace.
ordered_json readHistory(const Keys::StringKey& key, bool keepBadCopy) {
    PreferenceStore& store = Save::store();
    std::string text = Keys::read(store, key);
    // A missing key and a stored empty text look the same here; neither counts as broken, so no
    // copy is made.
    if (text.empty()) return ordered_json::array();

    // Nesting is checked before parsing, so text that is too deep is never built into a tree. It
    // becomes a discarded value, just as a syntax error does with exceptions off, and both take
    // the path below.
    ordered_json parsed = jsonNestingWithin(text)
                              ? ordered_json::parse(text, nullptr, /*allow_exceptions=*/false)
                              : ordered_json(ordered_json::value_t::discarded);
    // Valid JSON of another kind, such as an object, fails here too, since entries can only be
    // appended to an array.
    if (!parsed.is_discarded() && parsed.is_array()) return parsed;

    // The copy has one fixed key per log, so a later broken text replaces an earlier copy. It is
    // flushed together with the new history in writeHistory.
    if (keepBadCopy) {
        std::string aside = PlayLog::badCopyKey(key.name);
        store.setString(aside, text);
        debugLog(std::string("play log ") + key.name + " is not a JSON array; kept it under " + aside +
                 " and started a new one");
    } else {
        debugLog(std::string("play log ") + key.name + " is not a JSON array; reading it as empty");
    }
    return ordered_json::array();
}

// Rewrites the whole history for each added entry, so the cost grows with its length.
void writeHistory(const Keys::StringKey& key, const ordered_json& history) {
    Save::store().setString(key.name, history.dump());
    Save::store().flush();
}

// With the key gone the next read starts from an empty array; a copy kept under badCopyKey stays.
void clearHistory(const Keys::StringKey& key) {
    Save::store().deleteKey(key.name);
    Save::store().flush();
}
}  // namespace

void PlayLog::logLevel(GameMode mode, int hintRemain, int randomRemain, int level, int status,
                       int currentScore, bool localOnly) {
    ordered_json history = readHistory(Keys::log_level_data, true);
    ordered_json entry = ordered_json::object();
    entry["mode"] = static_cast<int>(mode);
    entry["current_score"] = currentScore;
    entry["hint_remain"] = hintRemain;
    entry["random_remain"] = randomRemain;
    entry["level"] = level;
    entry["status"] = status;
    // Zero and negative statuses both read as "Fail".
    entry["status_name"] = status > 0 ? "Pass" : "Fail";
    // The entry alone: the whole history may be megabytes.
    CustomDebug::Log("logLevel :: " + entry.dump());
    // Moving empties entry, so this has to come after the log line that dumps it.
    history.push_back(std::move(entry));
    writeHistory(Keys::log_level_data, history);
}

void PlayLog::logUseCoin(GameMode mode, int level, int coin_use, int coin_remain, bool localOnly) {
    // Uses its own key, so a broken coin log leaves the level log untouched.
    ordered_json history = readHistory(Keys::log_use_coin_data, true);
    ordered_json entry = ordered_json::object();
    entry["mode"] = static_cast<int>(mode);
    entry["level"] = level;
    entry["coin_use"] = coin_use;
    entry["coin_remain"] = coin_remain;
    history.push_back(std::move(entry));
    writeHistory(Keys::log_use_coin_data, history);
}

// Passing false keeps this a pure read: broken text stays in place until the next logLevel sets it
// aside. The caller gets its own value, and changing it does not alter the store.
ordered_json PlayLog::getLogLevelData() {
    return readHistory(Keys::log_level_data, false);
}

ordered_json PlayLog::getLogUseCoinData() {
    return readHistory(Keys::log_use_coin_data, false);
}

void PlayLog::clearLogLevelData() {
    clearHistory(Keys::log_level_data);
}

void PlayLog::clearLogUseCoinData() {
    clearHistory(Keys::log_use_coin_data);
}

// For example, "log_level_data" gives "log_level_data_bad".
std::string PlayLog::badCopyKey(const std::string& key) {
    return key + "_bad";
}
