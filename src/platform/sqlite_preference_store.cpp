// The SQLite preference store: load everything at open, keep changes pending, commit them at flush.
#include "platform/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/wall_clock.h"

namespace fs = std::filesystem;

namespace {

// Schema version in PRAGMA user_version; a file from a newer game is not ours to rewrite.
constexpr int kSchemaVersion = 1;

// Why an open failed, and so what to do with the file: keep it and run from memory, or move it aside.
// Only Corrupt moves a file: everything else may be a good store we just cannot use right now (a full
// disk, a lock, a newer game's schema), and moving it would lose the player's progress for good.
enum class OpenFault { Unavailable, Corrupt, UnexpectedSchema };

struct OpenError {
    OpenFault fault;
    std::string message;
};

const char* asideReason(OpenFault fault) {
    switch (fault) {
        case OpenFault::Corrupt:
            return "corrupt";
        case OpenFault::UnexpectedSchema:
            return "of an unknown schema";
        case OpenFault::Unavailable:
            break;
    }
    return "unavailable";
}

// Only SQLite's own word that the file is damaged proves it; an I/O error, a full disk, a lock or a
// read-only file says nothing about the file's bytes.
OpenFault classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return OpenFault::Corrupt;
        default:
            return OpenFault::Unavailable;
    }
}

std::string utcStamp(std::int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

constexpr char kMagic[] = "SQLite format 3";    // 16 bytes with its terminating zero
constexpr std::size_t kMinDatabaseBytes = 512;  // the smallest page

// The first bytes of the file (up to one smallest page); nothing when it cannot be read.
std::optional<std::string> readHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kMinDatabaseBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

struct SqlitePreferenceStore::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {begin, commit, rollback, upsert, remove, clear}) sqlite3_finalize(s);
    }
};

namespace {

class Connection {
  public:
    explicit Connection(sqlite3* db) : db_(db) {}

    [[noreturn]] void fail(int rc, const std::string& what) const {
        throw OpenError{classify(rc), what + ": " + sqlite3_errmsg(db_)};
    }

    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) fail(rc, sql);
        return stmt;
    }

    // Runs a statement without parameters and returns its rows as text.
    std::vector<std::vector<std::string>> rows(const char* sql) const {
        sqlite3_stmt* stmt = prepare(sql);
        std::vector<std::vector<std::string>> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string>& row = out.emplace_back();
            for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
                const unsigned char* text = sqlite3_column_text(stmt, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) fail(rc, sql);
        return out;
    }

    void exec(const char* sql) const {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(rc, sql);
    }

  private:
    sqlite3* db_;
};

// A folder or a pipe at the path would fail later or block: not a store at all. A non-empty file
// without the header cannot hold anything of ours: refused before SQLite sees it, so nothing is ever
// written into it. Nothing at the path is fine: a new store is made there.
void refuseWhatIsNoStore(const std::string& path) {
    if (!exists(path)) return;
    std::error_code typeEc;
    if (!fs::is_regular_file(path, typeEc)) throw OpenError{OpenFault::Unavailable, "not a regular file"};
    std::optional<std::string> header = readHeader(path);
    if (!header) throw OpenError{OpenFault::Unavailable, "cannot read the file"};
    if (!header->empty() && (header->size() < kMinDatabaseBytes || header->compare(0, 16, kMagic, 16) != 0))
        throw OpenError{OpenFault::Corrupt, "no database header"};
}

// Looks before writing anything: a damaged or foreign file must be left byte for byte. Returns whether
// our table is there yet.
bool checkSchema(const Connection& conn) {
    // The full check, not the quick one: a page whose keys are out of order passes the quick check,
    // and every write to it then adds a second row under the same key, which wins at the next
    // start or not depending on where it lands. The store is small, so the cost is too.
    auto check = conn.rows("PRAGMA integrity_check");
    if (check.size() != 1 || check[0].empty() || check[0][0] != "ok") {
        std::string first = check.empty() || check[0].empty() ? "no answer" : check[0][0];
        throw OpenError{OpenFault::Corrupt, "integrity_check: " + first};
    }
    bool hasTable = false;
    for (const auto& row : conn.rows("SELECT type, name FROM sqlite_master")) {
        if (row[0] == "table" && row[1] == "prefs") {
            hasTable = true;
        } else if (!(row[0] == "index" && row[1] == "sqlite_autoindex_prefs_1")) {
            throw OpenError{OpenFault::UnexpectedSchema, "unknown " + row[0] + " " + row[1]};
        }
    }
    int version = std::stoi(conn.rows("PRAGMA user_version").at(0).at(0));
    if (version != 0 && version != kSchemaVersion) {
        throw OpenError{OpenFault::UnexpectedSchema, "schema version " + std::to_string(version)};
    }
    if (hasTable) {
        auto cols = conn.rows("PRAGMA table_info(prefs)");
        // Columns of table_info: cid, name, type, notnull, dflt_value, pk.
        bool shaped = cols.size() == 3 && cols[0][1] == "key" && cols[0][5] == "1" && cols[1][1] == "type" &&
                      cols[2][1] == "value";
        if (!shaped) throw OpenError{OpenFault::UnexpectedSchema, "prefs table has other columns"};
    }
    return hasTable;
}

// The journal and its settings, and our table when there is none yet; returns the journal mode got.
std::string setUpFile(const Connection& conn, bool hasTable) {
    auto mode = conn.rows("PRAGMA journal_mode=WAL");
    std::string journal = mode.empty() || mode[0].empty() ? "?" : mode[0][0];
    // In WAL a commit is one append; NORMAL skips the fsync per commit. The appended frames sit
    // in the OS cache, so a killed process loses nothing flushed; a power cut may drop the
    // last commits but never leaves a torn file.
    conn.exec("PRAGMA synchronous=NORMAL");
    conn.exec("PRAGMA journal_size_limit=1048576");
    conn.exec("PRAGMA temp_store=MEMORY");
    if (!hasTable) {
        conn.exec(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA user_version=1;"
            "COMMIT;");
    }
    return journal;
}

std::error_code makeFolder(const fs::path& folder) {
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    return ec;
}

// `base`, or base-1, base-2...: the first name no earlier moved-aside file holds.
std::string freeAsideName(const std::string& base) {
    std::string aside = base;
    for (int n = 1; exists(aside) || exists(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// Moves the file, then the journal files beside it; stops at the first that fails.
std::error_code moveWithJournals(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    for (const char* suffix : kCompanions) {
        if (ec) break;
        if (exists(from + suffix)) fs::rename(from + suffix, to + suffix, ec);
    }
    return ec;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path)
    : SqlitePreferenceStore(path, Options{}) {}

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path, const Options& options) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // An absolute name also keeps a path starting with "file:" from being read as a URI.
    path_ = (ec ? fs::path(path) : absolute).lexically_normal().string();
    open(options);
}

SqlitePreferenceStore::SqlitePreferenceStore(ImageTag, const std::string& bytes) : path_("(image)") {
    image_ = &bytes;
    open(Options{});
    image_ = nullptr;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::fromImage(const std::string& bytes) {
    return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(ImageTag{}, bytes));
}

std::string SqlitePreferenceStore::image() const {
    if (!db_) return {};
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
    if (!bytes) return {};
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return out;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    flush();
    closeDb();
    if (lockFd_ >= 0) close(lockFd_);
}

bool SqlitePreferenceStore::takeOwnerLock() {
    lockFd_ = ::open((path_ + "-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // No lock file possible (a read-only folder): nothing can be written there by anyone either.
    if (lockFd_ < 0) return true;
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    close(lockFd_);
    lockFd_ = -1;
    return false;
}

void SqlitePreferenceStore::closeDb() {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferenceStore::runFromMemory(std::string note) {
    outcome_ = StoreOpenOutcome::MemoryOnly;
    openNote_ = std::move(note);
}

void SqlitePreferenceStore::open(const Options& options) {
    fs::path parent = image_ ? fs::path() : fs::path(path_).parent_path();
    if (std::error_code ec = makeFolder(parent)) {
        runFromMemory("preference store " + path_ + ": cannot create folder " + parent.string() + " (" +
                      ec.message() + "); progress is kept in memory only");
        return;
    }
    if (options.owner && !takeOwnerLock()) {
        outcome_ = StoreOpenOutcome::InUse;
        openNote_ = "preference store " + path_ + " is in use by another copy of the game";
        return;
    }

    // Returns how the attempt failed, or nothing once the store is open and loaded.
    auto attempt = [&]() -> std::optional<OpenError> {
        values_.clear();
        try {
            load(options);
            return std::nullopt;
        } catch (const OpenError& e) {
            return e;
        } catch (const std::exception& e) {
            return OpenError{OpenFault::Unavailable, e.what()};
        }
    };
    auto forget = [&] {
        closeDb();
        values_.clear();
    };

    std::optional<OpenError> error = attempt();
    if (!error) return;
    forget();
    if (error->fault != OpenFault::Corrupt || image_) {
        runFromMemory(
            "preference store " + path_ + " cannot be used (" +
            (error->fault == OpenFault::UnexpectedSchema ? "made by a newer game or another program: " : "") +
            error->message + "); file left as it is, progress is kept in memory only");
        return;
    }

    // Keep the damaged file (and its journal files, which belong to it) under a name saying why and when.
    SystemWallClock systemClock;
    const WallClock& clock = options.clock ? *options.clock : systemClock;
    std::string aside =
        freeAsideName(path_ + "." + asideReason(error->fault) + "-" + utcStamp(clock.nowUtcSeconds()));
    std::string why =
        "preference store " + path_ + " is " + asideReason(error->fault) + " (" + error->message + ")";
    if (std::error_code moveEc = moveWithJournals(path_, aside)) {
        // A journal left behind would be replayed into a new file, so run from memory instead.
        runFromMemory(why + "; cannot move it aside (" + moveEc.message() +
                      "); file left as it is, progress is kept in memory only");
        return;
    }
    movedAsidePath_ = aside;
    openNote_.clear();
    if (std::optional<OpenError> retry = attempt()) {
        forget();
        runFromMemory(why + "; moved aside to " + aside + "; a new store cannot be made (" + retry->message +
                      "); progress is kept in memory only");
        return;
    }
    outcome_ = StoreOpenOutcome::MovedAside;
    openNote_ = why + "; moved aside to " + aside + "; starting with defaults";
}

// Throws OpenError (or what SQLite's wrappers throw) on the first thing that keeps the file from use.
void SqlitePreferenceStore::load(const Options& options) {
    if (!image_) refuseWhatIsNoStore(path_);
    connect(options);
    Connection conn(db_);
    const bool hasTable = checkSchema(conn);
    const std::string journal = setUpFile(conn, hasTable);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    prepareStatements();
    const int skipped = readValues();

    outcome_ = hasTable ? StoreOpenOutcome::Opened : StoreOpenOutcome::Created;
    if (skipped > 0) {
        openNote_ = "preference store " + path_ + ": skipped " + std::to_string(skipped) +
                    " entries of unknown type (left in the file)";
    }
    if (journal != "wal") {
        if (!openNote_.empty()) openNote_ += "; ";
        openNote_ += "preference store " + path_ + ": journal mode " + journal + " (no WAL here)";
    }
}

void SqlitePreferenceStore::connect(const Options& options) {
    int rc = sqlite3_open_v2(image_ ? ":memory:" : path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        throw OpenError{classify(rc), "open: " + msg};
    }
    if (image_ && !image_->empty()) {
        const auto size = static_cast<sqlite3_int64>(image_->size());
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
        if (!copy) throw OpenError{OpenFault::Unavailable, "no memory for the image"};
        std::memcpy(copy, image_->data(), image_->size());
        // A file written in WAL mode says so in its header; an image has no journal beside it,
        // so it is read as the rollback-journal file it is once checkpointed.
        if (size >= 20 && copy[18] == 2 && copy[19] == 2) copy[18] = copy[19] = 1;
        rc = sqlite3_deserialize(db_, "main", copy, size, size,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        if (rc != SQLITE_OK) throw OpenError{classify(rc), std::string("image: ") + sqlite3_errmsg(db_)};
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be ours, closing must not checkpoint its journal into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
}

void SqlitePreferenceStore::prepareStatements() {
    Connection conn(db_);
    stmts_ = std::make_unique<Statements>();
    stmts_->begin = conn.prepare("BEGIN IMMEDIATE");
    stmts_->commit = conn.prepare("COMMIT");
    stmts_->rollback = conn.prepare("ROLLBACK");
    stmts_->upsert = conn.prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    stmts_->remove = conn.prepare("DELETE FROM prefs WHERE key = ?1");
    stmts_->clear = conn.prepare("DELETE FROM prefs");
}

// Reads every row of a type we know into memory; returns how many others it skipped.
int SqlitePreferenceStore::readValues() {
    Connection conn(db_);
    int skipped = 0;
    int rc;
    sqlite3_stmt* select = conn.prepare("SELECT key, type, value FROM prefs");
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        sqlite3_column_bytes(select, 0));
        sqlite3_int64 type = sqlite3_column_int64(select, 1);
        int storage = sqlite3_column_type(select, 2);
        if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            values_[key] = static_cast<int>(v);
        } else if (type == static_cast<int>(PrefType::Float) &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values_[key] = sqlite3_column_double(select, 2);
        } else if (type == static_cast<int>(PrefType::Float) && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values_[key] = std::numeric_limits<double>::quiet_NaN();
        } else if (type == static_cast<int>(PrefType::String) && storage == SQLITE_TEXT) {
            values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                                       sqlite3_column_bytes(select, 2));
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) conn.fail(rc, "reading prefs");
    return skipped;
}

void SqlitePreferenceStore::write(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Memory already equals file plus pending, so an unchanged value needs no write.
        if (it->second == value) return;
        it->second = value;
    }
    pending_.insert_or_assign(key, std::move(value));
}

void SqlitePreferenceStore::setInt(const std::string& key, int value) {
    write(key, Value(value));
}
void SqlitePreferenceStore::setFloat(const std::string& key, double value) {
    write(key, Value(value));
}
void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    write(key, Value(value));
}

void SqlitePreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    pending_.insert_or_assign(key, std::nullopt);
}

void SqlitePreferenceStore::deleteAll() {
    values_.clear();
    pending_.clear();
    clearPending_ = true;
}

void SqlitePreferenceStore::flush() {
    if (!db_) {
        lastFlushOk_ = false;
        lastError_ = "preference store " + path_ + " is memory only";
        return;
    }
    if (pending_.empty() && !clearPending_) return;
    if (commitPending()) {
        pending_.clear();
        clearPending_ = false;
        lastFlushOk_ = true;
        lastError_.clear();
    } else {
        lastFlushOk_ = false;
    }
}

namespace {
SqlitePreferenceStore::CommitObserver commitObserver = nullptr;
}

void SqlitePreferenceStore::setCommitObserver(CommitObserver observer) {
    commitObserver = observer;
}

bool SqlitePreferenceStore::commitPending() {
    auto run = [&](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    auto failed = [&](const char* what) {
        lastError_ = std::string("preference store ") + path_ + ": " + what + ": " + sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) run(stmts_->rollback);
        return false;
    };

    if (!run(stmts_->begin)) return failed("begin");
    if (clearPending_ && !run(stmts_->clear)) return failed("delete all");
    for (const auto& [key, value] : pending_) {
        if (!value) {
            sqlite3_bind_text(stmts_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!run(stmts_->remove)) return failed("delete");
            continue;
        }
        sqlite3_stmt* s = stmts_->upsert;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, static_cast<int>(value->index()));
        if (const int* i = std::get_if<int>(&*value)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const double* d = std::get_if<double>(&*value)) {
            sqlite3_bind_double(s, 3, *d);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (!run(s)) return failed("write");
    }
    if (!run(stmts_->commit)) return failed("commit");
    if (commitObserver) {
        std::vector<std::string> keys;
        keys.reserve(pending_.size());
        for (const auto& entry : pending_) keys.push_back(entry.first);
        commitObserver(keys);
    }
    return true;
}

std::unique_ptr<SqlitePreferenceStore> openPreferenceStore(const std::string& path, std::string* openNote) {
    SqlitePreferenceStore::Options options;
    options.owner = true;
    auto store = std::make_unique<SqlitePreferenceStore>(path, options);
    if (openNote) *openNote = store->openNote();
    return store;
}
