// The player's progress over the preference store.
#include "persistence/save.h"

#include <algorithm>
#include <utility>

#include "persistence/change_counters.h"
#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "persistence/game_calls.h"
#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/stored_count.h"
#include "platform/debug_log.h"
#include "platform/memory_preference_store.h"

namespace {
// The store is borrowed, not owned: bind() only copies the pointer, so whoever binds it must
// unbind with nullptr before destroying it. Null means the fallback is in use.
PreferenceStore* boundStore = nullptr;

// Built on the first call, so it is ready however early that call comes. What is written here
// stays here: a store bound later does not receive it.
PreferenceStore& fallbackStore() {
    static MemoryPreferenceStore store;
    return store;
}

// Looked up again for every operation instead of being kept, so a reference got from Save::store()
// before bind() reaches the new store afterwards.
PreferenceStore& target() {
    return boundStore ? *boundStore : fallbackStore();
}

// Number of open EventScopes. A count rather than a flag, so that closing an inner scope does not
// release the flushes its outer scope still holds.
int scopeDepth = 0;
// Set when a flush was asked for inside a scope. However many were asked for, one mark is left and
// one flush follows.
bool flushWanted = false;
bool failureTold = false;

// The one place where the bound store is really flushed, so the outcome is checked here for both
// immediate and held-back flushes. A success arms the failure notice again.
void flushTarget() {
    PreferenceStore& s = target();
    s.flush();
    if (s.lastFlushOk()) {
        failureTold = false;
        return;
    }
    // std::exchange sets the flag and returns its old value: the first failure gets false and goes
    // on to the notice, a second one in a row gets true and stops here.
    if (std::exchange(failureTold, true)) return;
    debugLog("progress not saved; kept to retry at the next save");
    gameCalls().saveFailed(Save::kCannotSaveNotice);
}

// The bound store with its flushes held back while an event is open.
class EventStore : public PreferenceStore {
  public:
    // Reads pass straight through, so a value set inside an open scope is seen at once by later
    // reads; only the flush is delayed.
    int getInt(const std::string& k, int d) const override { return target().getInt(k, d); }
    float getFloat(const std::string& k, float d) const override { return target().getFloat(k, d); }
    double getDouble(const std::string& k, double d) const override { return target().getDouble(k, d); }
    std::string getString(const std::string& k, const std::string& d) const override {
        return target().getString(k, d);
    }
    // Writes reach the bound store immediately. Code that flushes that store directly, not through
    // Save::store(), would therefore commit a half-finished event.
    void setInt(const std::string& k, int v) override { target().setInt(k, v); }
    void setFloat(const std::string& k, double v) override { target().setFloat(k, v); }
    void setString(const std::string& k, const std::string& v) override { target().setString(k, v); }
    bool hasKey(const std::string& k) const override { return target().hasKey(k); }
    void deleteKey(const std::string& k) override { target().deleteKey(k); }
    void deleteAll() override { target().deleteAll(); }
    void flush() override {
        if (scopeDepth > 0) {
            flushWanted = true;
            return;
        }
        flushTarget();
    }
    std::vector<PrefEntry> entries() const override { return target().entries(); }
    // Reports the last flush that was really made. While a scope is open it says nothing about the
    // flush being held back.
    bool lastFlushOk() const override { return target().lastFlushOk(); }
};

EventStore& eventStore() {
    static EventStore store;
    return store;
}

// Hands over the whole key, not just its name, so the value for an absent entry is settled in the
// key table and not by each getter.
int readInt(const Keys::IntKey& key) {
    return Keys::read(Save::store(), key);
}

// Setters built on this ask for a flush on each call. Several related writes should share an
// EventScope, which turns their requests into one flush.
void writeInt(const std::string& key, int value) {
    Save::store().setInt(key, value);
    Save::store().flush();
}

void writeString(const std::string& key, const std::string& value) {
    Save::store().setString(key, value);
    Save::store().flush();
}

// Tested anew on every call: changing PlayModes::modePlay between a save and a read makes them use
// different keys.
bool isMission() {
    return PlayModes::modePlay == PlayMode::mission;
}
bool isClassic() {
    return PlayModes::modePlay == PlayMode::classic;
}

// With 3 in stock, spending 2 stores 1 and returns true, while spending 4 returns false and stores
// no new count. Spending exactly what is left is allowed. `number` must not be negative, since it
// would pass the test and raise the count. setItemCount grows the item counter, so only the other
// one is grown here.
bool spendItem(int type, int number) {
    int count = Save::getItemCount(type);
    if (number > count) return false;
    Save::setItemCount(type, count - number);
    ++ChangeCounters::saveInfoVersion;
    return true;
}
}  // namespace

// Neither flushes the old store nor copies its entries to the new one. A flush held by an open
// scope goes to whichever store is bound when that scope ends.
void Save::bind(PreferenceStore* store) {
    boundStore = store;
}

PreferenceStore& Save::store() {
    return eventStore();
}

Save::EventScope::EventScope() {
    ++scopeDepth;
}

// With two scopes open, the inner one brings the depth to 1 and returns before touching
// flushWanted, so the request survives. The outer one brings it to 0, clears the mark and flushes.
// If no flush was asked for, none is made.
Save::EventScope::~EventScope() {
    if (--scopeDepth > 0 || !std::exchange(flushWanted, false)) return;
    flushTarget();
}

bool Save::inEventScope() {
    return scopeDepth > 0;
}

// --- Coins ---

int Save::getPlayerCoin() {
    return readInt(Keys::player_coin);
}

void Save::setPlayerCoin(int player_coin) {
    writeInt(Keys::player_coin.name, std::max(player_coin, 0));
}

// A negative amount takes coins away, and the clamp hides a shortage: 30 plus -50 is stored as 0.
// Callers that charge a price must check the balance first.
void Save::addPlayerCoin(int coin) {
    CustomDebug::Log("addPlayerCoin :: " + std::to_string(coin));
    setPlayerCoin(saturatingAdd(getPlayerCoin(), coin));
}

// --- Levels ---

int Save::getUnlockLevel() {
    return readInt(Keys::unlock_level);
}
// Stores the level as given, without comparing it to the old one, so a lower number moves the
// progress back. The caller decides whether it is an advance.
void Save::saveLevel(int level) {
    writeInt(Keys::unlock_level.name, level);
}
int Save::getLevel_classic() {
    return readInt(Keys::level_classic);
}
void Save::saveLevel_classic(int level) {
    writeInt(Keys::level_classic.name, level);
}
int Save::get_life_classic() {
    return readInt(Keys::life_classic);
}
void Save::save_life_classic(int life) {
    writeInt(Keys::life_classic.name, life);
}
void Save::saveLevelEvent(int level) {
    writeInt(Keys::unlock_level_event.name, level);
}
int Save::getCurrentLevelEvent() {
    return readInt(Keys::unlock_level_event);
}

// Falls back to GameConfig::num_level as it is at the time of the call, which is why readInt is
// not used here.
int Save::getDownloadedLevel() {
    return store().getInt(Keys::downloaded_level.name, GameConfig::num_level);
}
void Save::setDownloadedLevel(int level) {
    writeInt(Keys::downloaded_level.name, level);
}

// --- Scores ---

void Save::saveScore(int score) {
    if (isClassic()) {
        store().setInt(Keys::current_score_classic.name, score);
    } else if (isMission()) {
        store().setInt(Keys::current_score.name, score);
    }
    // Runs in the other modes too, where no score is set; it still commits earlier writes that
    // were left without a flush.
    store().flush();
}

int Save::getCurrentScore() {
    if (isClassic()) return readInt(Keys::current_score_classic);
    if (isMission()) return readInt(Keys::current_score);
    return 0;
}

// Best score and stars only go up, each on its own: with 500 points and 2 stars stored, a result
// of 450 points and 3 stars keeps the 500 and stores the 3.
void Save::saveScore(int score, int star, int level) {
    if (isMission() || isClassic()) {
        PreferenceStore& s = store();
        // Mission and classic share this key, so a level number has one best score across both,
        // while its stars and play count are kept per mode.
        std::string bestKey = Keys::best_score.at(level);
        if (s.getInt(bestKey, Keys::best_score.absent) < score) s.setInt(bestKey, score);

        const Keys::NumberedKey& starKey =
            isMission() ? Keys::number_star_level : Keys::number_star_level_classic;
        std::string starName = starKey.at(level);
        if (s.getInt(starName, starKey.absent) < star) s.setInt(starName, star);

        const Keys::NumberedKey& countKey = isMission() ? Keys::count : Keys::count_classic;
        std::string countName = countKey.at(level);
        // Grows on every recorded result, better or not.
        s.setInt(countName, oneMore(s.getInt(countName, countKey.absent)));
    }
    store().flush();
}

// `score` is a fallback, not a candidate: with 300 stored, passing 500 still gives 300.
int Save::GetBestScore(int level, int score) {
    // The store answers with the default both when the key is absent and when it holds another type.
    return store().getInt(Keys::best_score.at(level), score);
}

void Save::saveHighScore(int score) {
    if (score > getHighScore()) writeInt(Keys::high_score.name, score);
}

int Save::getHighScore() {
    return readInt(Keys::high_score);
}

void Save::saveScoreEvent(int score) {
    writeInt(Keys::current_score_event.name, score);
}
int Save::getCurrentScoreEvent() {
    return readInt(Keys::current_score_event);
}

// The record belongs to the stored event id. With id 7 and 900 stored, a call with id 8 and 100
// stores both new values, although 100 is lower.
void Save::saveHighScoreEvent(int event_id, int score) {
    if (event_id == getCurrentEventID()) {
        if (score > readInt(Keys::high_score_event)) writeInt(Keys::high_score_event.name, score);
        return;
    }
    // A new event starts a new record, whatever the old one was.
    saveCurrentEventID(event_id);
    writeInt(Keys::high_score_event.name, score);
}

int Save::getHighScoreEvent(int event_id) {
    return event_id == getCurrentEventID() ? readInt(Keys::high_score_event) : 0;
}

// Changes the id alone. The record must be rewritten after it, as saveHighScoreEvent does, or the
// old event's score is read as the new one's.
void Save::saveCurrentEventID(int event_id) {
    writeInt(Keys::event_id.name, event_id);
}
int Save::getCurrentEventID() {
    return readInt(Keys::event_id);
}

// --- Items ---

std::string Save::itemKey(int type) {
    const Keys::NumberedKey& prefix =
        PlayModes::currentMode == Const::GAME_MODE_EVENT ? Keys::num_item_type_event : Keys::num_item_type;
    return prefix.at(type);
}

int Save::itemStartValue(int type) {
    switch (type) {
        case itemHint:
            return GameConfig::num_item_hint_start;
        case itemRandom:
            return GameConfig::num_item_random_start;
        case itemEnergy:
            return GameConfig::num_item_energy_start;
        case itemMagicWand:
            return GameConfig::num_item_magicwand_start;
    }
    return 0;
}

// A getter that may write: the first read of a count in either key set creates it, so that set
// starts with its own full start value.
int Save::getItemCount(int type) {
    std::string key = itemKey(type);
    if (!store().hasKey(key)) {
        writeInt(key, itemStartValue(type));
        ++ChangeCounters::itemUpdateVersion;
    }
    // The fallback still matters after the check above, for a key that exists but holds another
    // type.
    int count = store().getInt(key, itemStartValue(type));
    return type == itemEnergy ? std::max(count, 0) : count;
}

void Save::setItemCount(int type, int n) {
    writeInt(itemKey(type), type == itemEnergy ? std::max(n, 0) : n);
    ++ChangeCounters::itemUpdateVersion;
}

bool Save::useHintItem(int number) {
    return spendItem(itemHint, number);
}

bool Save::useRandomItem(int number) {
    return spendItem(itemRandom, number);
}

void Save::setEnergyItem(int number) {
    setItemCount(itemEnergy, number);
    ++ChangeCounters::saveInfoVersion;
}

// --- Saved game ---

void Save::saveMapData(const std::string& data) {
    writeString(Keys::map_data.name, data);
}
std::string Save::getMapData() {
    return Keys::read(store(), Keys::map_data);
}
// Judged by the snapshot text alone, so saving an empty string withdraws it. The status read by
// canContinue is a separate entry, and neither updates the other.
bool Save::canContinueMap() {
    return !getMapData().empty();
}
void Save::setContinueStatus(int status) {
    writeInt(Keys::can_continue.name, status);
}
bool Save::canContinue() {
    return readInt(Keys::can_continue) > 0;
}
void Save::setCountPlayAgain(int count) {
    writeInt(Keys::count_play_again.name, count);
}
int Save::getCountPlayAgain() {
    return readInt(Keys::count_play_again);
}

void Save::saveMapDataEvent(const std::string& data) {
    writeString(Keys::map_data_event.name, data);
}
std::string Save::getMapDataEvent() {
    return Keys::read(store(), Keys::map_data_event);
}
bool Save::canContinueMapEvent() {
    return !getMapDataEvent().empty();
}
void Save::setContinueEventStatus(int status) {
    writeInt(Keys::can_continue_event.name, status);
}
bool Save::canContinueEvent() {
    return readInt(Keys::can_continue_event) > 0;
}
void Save::setCountPlayEventAgain(int count) {
    writeInt(Keys::count_play_event_again.name, count);
}
int Save::getCountPlayEventAgain() {
    return readInt(Keys::count_play_event_again);
}

// The enum's number is what is stored, and getGameMode casts it back without a range check.
// Renumbering GameMode would change the meaning of existing saves.
void Save::saveGameMode(GameMode mode) {
    writeInt(Keys::game_mode.name, static_cast<int>(mode));
}
GameMode Save::getGameMode() {
    return static_cast<GameMode>(readInt(Keys::game_mode));
}

// --- Settings and flags ---

bool Save::getSound() {
    // Only exactly 1 counts as on; any other stored number reads as off.
    return readInt(Keys::sound) == 1;
}
void Save::turnSound(bool isOn) {
    store().setInt(Keys::sound.name, isOn ? 1 : 0);
}
void Save::setTutorial(int status) {
    writeInt(Keys::tutorial.name, status);
}
int Save::getTutorialStatus() {
    return readInt(Keys::tutorial);
}
void Save::saveTutorialChangeUI(int count) {
    writeInt(Keys::tutorial_change_ui.name, count);
}
int Save::getTutorialChangeUI() {
    return readInt(Keys::tutorial_change_ui);
}
void Save::setRateStatus(int status) {
    writeInt(Keys::rate_status.name, status);
}
int Save::getRateStatus() {
    return readInt(Keys::rate_status);
}

// The new count reaches the file with the next flush made through store(), whichever setter asks
// for it.
void Save::countLevelPass() {
    store().setInt(Keys::number_level_pass.name, oneMore(readInt(Keys::number_level_pass)));
}

bool Save::canShowRate() {
    return readInt(Keys::number_level_pass) >= GameConfig::number_level_pass_to_show_rate;
}

void Save::usePack(int pack) {
    store().setInt(Keys::pack_use.name, pack);
}
int Save::getUsedPack() {
    return readInt(Keys::pack_use);
}
// Stored as the text "1", one entry per pack, so it has to be read back with getString; getInt
// would answer with its default.
void Save::savePackInfo(int packId) {
    writeString(Keys::pack_info.at(packId), "1");
}

// --- General string slots ---

std::string Save::getString(const std::string& key) {
    // Differs from getStringFromCache only in what an absent key gives. Both use the same store
    // and key names, so a cache key equal to a slot key overwrites it.
    return store().getString(key, Keys::string_slot_absent);
}
void Save::setString(const std::string& key, const std::string& val) {
    writeString(key, val);
}
void Save::cacheString(const std::string& key, const std::string& content) {
    writeString(key, content);
}
std::string Save::getStringFromCache(const std::string& key) {
    return store().getString(key, Keys::string_cache_absent);
}
