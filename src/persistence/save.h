// The player's progress: typed accessors with fixed defaults over the preference store.
#pragma once

#include <functional>
#include <string>

#include "persistence/game_mode.h"
#include "platform/preference_store.h"

// Stateless apart from the store it is bound to. Setters flush at once unless noted, so progress
// survives the app being killed between frames.
struct Save {
    // Item numbers as the item controller counts them; the count keys end in these.
    enum ItemNumber : int { itemHint = 0, itemRandom = 1, itemEnergy = 2, itemMagicWand = 3 };

    // The store every accessor uses. Unbound (or bound to nullptr), a private memory store stands in,
    // so code run before start-up finishes never touches a dangling store.
    static void bind(PreferenceStore* store);
    // The bound store as every caller sees it: its flushes wait while an EventScope is open.
    static PreferenceStore& store();

    // One event of the rules (a result, a purchase, a reward, a continue) reaches the file as one
    // commit: every flush asked for through store() inside the scope waits for the outermost scope's
    // end, so a kill leaves the store before the event or after it, never between. Scopes nest.
    class EventScope {
      public:
        EventScope();
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;
    };
    // True while an EventScope is open (for tests).
    static bool inEventScope();

    // Told once when a flush through store() fails (a full disk, a read-only or memory-only store),
    // and again only after a flush has succeeded since; the writes stay pending and the next flush
    // retries them. The screens show the text as a notice (GameCalls::saveFailed).
    static constexpr const char* kCannotSaveNotice = "Progress can't be saved right now";

    // Coins, never stored below 0.
    static int getPlayerCoin();
    static void setPlayerCoin(int player_coin);
    static void addPlayerCoin(int coin);

    // Levels.
    static int getUnlockLevel();
    static void saveLevel(int level);
    static int getLevel_classic();
    static void saveLevel_classic(int level);
    static int get_life_classic();
    static void save_life_classic(int life);
    static void saveLevelEvent(int level);
    static int getCurrentLevelEvent();
    static int getDownloadedLevel();
    static void setDownloadedLevel(int level);

    // Scores. The running score and the level record follow PlayModes::modePlay: mission (0) and
    // classic (1) keep their own keys; any other mode records nothing.
    static void saveScore(int score);
    static int getCurrentScore();
    static void saveScore(int score, int star, int level);
    static int GetBestScore(int level, int score);
    static void saveHighScore(int score);
    static int getHighScore();
    static void saveScoreEvent(int score);
    static int getCurrentScoreEvent();
    static void saveHighScoreEvent(int event_id, int score);
    static int getHighScoreEvent(int event_id);
    static void saveCurrentEventID(int event_id);
    static int getCurrentEventID();

    // Item counts, in the event set while PlayModes::currentMode is the event mode.
    static std::string itemKey(int type);
    static int itemStartValue(int type);
    // Creates an absent count with its start value (stored, flushed, counted as a change).
    // Energy never reads below 0.
    static int getItemCount(int type);
    // Stores n (energy clamped at 0), flushes, bumps ChangeCounters::itemUpdateVersion.
    static void setItemCount(int type, int n);
    // Spend `number` when there are enough; both change counters grow on success.
    static bool useHintItem(int number);
    static bool useRandomItem(int number);
    static void setEnergyItem(int number);

    // Saved board snapshots and their continue state.
    static void saveMapData(const std::string& data);
    static std::string getMapData();
    static bool canContinueMap();
    static void setContinueStatus(int status);
    static bool canContinue();
    static void setCountPlayAgain(int count);
    static int getCountPlayAgain();
    static void saveMapDataEvent(const std::string& data);
    static std::string getMapDataEvent();
    static bool canContinueMapEvent();
    static void setContinueEventStatus(int status);
    static bool canContinueEvent();
    static void setCountPlayEventAgain(int count);
    static int getCountPlayEventAgain();
    static void saveGameMode(GameMode mode);
    static GameMode getGameMode();

    // Settings and flags.
    static bool getSound();
    static void turnSound(bool isOn);  // without flush
    static void setTutorial(int status);
    static int getTutorialStatus();
    static void saveTutorialChangeUI(int count);
    static int getTutorialChangeUI();
    static void setRateStatus(int status);
    static int getRateStatus();
    static void countLevelPass();  // without flush
    static bool canShowRate();
    static void usePack(int pack);  // without flush
    static int getUsedPack();
    static void savePackInfo(int packId);

    // General string slots: one whose empty value is an empty JSON array, and a plain cache.
    static std::string getString(const std::string& key);
    static void setString(const std::string& key, const std::string& val);
    static void cacheString(const std::string& key, const std::string& content);
    static std::string getStringFromCache(const std::string& key);
};
