// The game's preference store: one SQLite file, read from memory, written in one commit per flush.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory_preference_store.h"

struct sqlite3;
struct sqlite3_stmt;
class WallClock;

// What opening the file came to; anything but Opened / Created is worth a line in the log.
enum class StoreOpenOutcome {
    Opened,      // an existing store was read
    Created,     // no store yet (or an empty file): a new one was made
    MovedAside,  // the old file was damaged or foreign, kept under another name; started with defaults
    MemoryOnly,  // nothing can be written at the path; progress lives until the game quits
    InUse,       // another program owns the store (see Options::owner); nothing is read or written
};

class SqlitePreferenceStore : public MemoryPreferenceStore {
  public:
    struct Options {
        const WallClock* clock = nullptr;  // stamps the name of a moved-aside file; nullptr = system clock
        int busyTimeoutMs = 200;           // how long a flush waits for another program holding the file
        // Own the store for its whole life (a lock on PATH-lock): two games on one store would each
        // overwrite the other's progress with their own stale values. Owned elsewhere, the store
        // opens as InUse and touches nothing.
        bool owner = false;
    };

    explicit SqlitePreferenceStore(const std::string& path);
    SqlitePreferenceStore(const std::string& path, const Options& options);
    ~SqlitePreferenceStore() override;

    // A store read from a database image in memory, never from or written to a file: the reading,
    // checking and writing without the file system (the fuzz target's fast way in). Damage it finds
    // leaves it memory only; its flushes go to the image.
    static std::unique_ptr<SqlitePreferenceStore> fromImage(const std::string& bytes);
    // The database as it stands, as an image fromImage() takes; empty when memory only.
    std::string image() const;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;

    // Writes every pending change in one transaction. On failure nothing is lost: the changes stay
    // pending for the next flush and the failure is kept in lastFlushOk() / lastError().
    void flush() override;

    // Called after every commit that reached the file with the keys it wrote, in every store of the
    // process; nullptr (the default) for none. Tests use it to stop the process at a chosen commit.
    using CommitObserver = void (*)(const std::vector<std::string>& keys);
    static void setCommitObserver(CommitObserver observer);

    StoreOpenOutcome openOutcome() const { return outcome_; }
    // One line for the log about anything unusual at open (moved aside, memory only, skipped rows);
    // empty when the store opened cleanly.
    const std::string& openNote() const { return openNote_; }
    // Where a damaged file was moved to; empty unless the outcome is MovedAside.
    const std::string& movedAsidePath() const { return movedAsidePath_; }
    const std::string& path() const { return path_; }
    bool isMemoryOnly() const { return db_ == nullptr; }
    bool isInUse() const { return outcome_ == StoreOpenOutcome::InUse; }

    bool lastFlushOk() const override { return lastFlushOk_; }
    const std::string& lastError() const { return lastError_; }
    // Changed keys not yet in the file (a pending delete-all counts as one).
    std::size_t pendingCount() const { return pending_.size() + (clearPending_ ? 1 : 0); }

  private:
    struct Statements;

    // open() in steps: load() reads the file through the others and throws at the first fault.
    void open(const Options& options);
    void load(const Options& options);
    void connect(const Options& options);
    void prepareStatements();
    int readValues();
    void runFromMemory(std::string note);
    void write(const std::string& key, Value value);
    bool commitPending();
    void closeDb();

    bool takeOwnerLock();
    struct ImageTag {};
    SqlitePreferenceStore(ImageTag, const std::string& bytes);
    const std::string* image_ = nullptr;  // while opening from an image

    std::string path_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    // nullopt marks a delete; applied after the delete-all when one is pending.
    std::map<std::string, std::optional<Value>> pending_;
    bool clearPending_ = false;

    StoreOpenOutcome outcome_ = StoreOpenOutcome::MemoryOnly;
    std::string openNote_;
    std::string movedAsidePath_;
    bool lastFlushOk_ = true;
    std::string lastError_;
};

// The store the game runs on, owned by this process. `openNote`, when given, receives
// SqlitePreferenceStore::openNote().
std::unique_ptr<SqlitePreferenceStore> openPreferenceStore(const std::string& path,
                                                           std::string* openNote = nullptr);
