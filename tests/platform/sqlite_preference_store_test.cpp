// Tests of the SQLite preference store: round trips, flush timing, damaged files, failed flushes, kill -9.
#include "platform/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/wall_clock.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A second, plain connection to the file: sees only what the store has committed.
class RawDb {
  public:
    // sqlite3_open creates a missing database, so the class can also build files for the tests and
    // not just inspect them.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // Two copies would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs several statements in one string and returns the SQLite result code, for callers that
    // need the statement to have succeeded.
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // The stored value of `key` as text, or nothing when the row is absent.
    std::optional<std::string> value(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> out;
        if (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            // A row holding NULL gives a null pointer and becomes "", which keeps it apart from an
            // absent row. The text is copied here because the pointer is no longer valid once the
            // statement is finalized.
            out = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(s);
        return out;
    }

    int rowCount() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &s, nullptr);
        // -1 marks a query that failed, for example when there is no prefs table, so a check for 0
        // rows also proves that the table exists.
        int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

  private:
    sqlite3* db_ = nullptr;
};

class SqlitePreferenceStoreTest : public testing::Test {
  protected:
    std::string storePath() const { return dir_.file("prefs.db"); }

    // The manual clock makes the names of moved-aside files predictable. A busy timeout of 0 makes
    // a write against a locked file fail at once instead of stalling the test.
    std::unique_ptr<SqlitePreferenceStore> open(const std::string& path) {
        SqlitePreferenceStore::Options options;
        options.clock = &clock_;
        options.busyTimeoutMs = 0;
        return std::make_unique<SqlitePreferenceStore>(path, options);
    }
    std::unique_ptr<SqlitePreferenceStore> open() { return open(storePath()); }

    TempDir dir_;
    ManualWallClock clock_{1'798'036'200};  // 2026-12-23 14:30:00 UTC
};

// The fixture clock's time as it appears in moved-aside names. It must be changed together with
// clock_.
constexpr const char* kStamp = "20261223T143000Z";

TEST_F(SqlitePreferenceStoreTest, EachTypeSurvivesReopen) {
    const std::vector<PrefEntry> cases = {
        {"player_coin", PrefType::Int, 42},
        {"int_min", PrefType::Int, INT_MIN},
        {"int_max", PrefType::Int, INT_MAX},
        {"time_energy", PrefType::Float, 1798000123.0},
        {"negative", PrefType::Float, -0.5},
        {"map_data", PrefType::String, std::string("{\"grid\":[[1,2],[3,4]]}")},
        {"empty", PrefType::String, std::string()},
        {"vietnamese", PrefType::String, std::string("Chơi lại")},
        {"with_nul", PrefType::String, std::string("a\0b", 3)},
    };
    {
        // The block closes this store before the file is opened again, so the values compared
        // below come from disk and not from this object's memory.
        auto store = open();
        EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::Created);
        EXPECT_EQ(store->openNote(), "");
        for (const PrefEntry& e : cases) {
            if (e.type == PrefType::Int) store->setInt(e.key, std::get<int>(e.value));
            if (e.type == PrefType::Float) store->setFloat(e.key, std::get<double>(e.value));
            if (e.type == PrefType::String) store->setString(e.key, std::get<std::string>(e.value));
        }
        store->flush();
        EXPECT_TRUE(store->lastFlushOk()) << store->lastError();
    }
    auto store = open();
    EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::Opened);
    auto entries = store->entries();
    ASSERT_EQ(entries.size(), cases.size());
    for (const PrefEntry& e : cases) {
        SCOPED_TRACE(e.key);
        // Looks entries up by key, so the test does not depend on the order in which entries()
        // lists them.
        auto it =
            std::find_if(entries.begin(), entries.end(), [&](const PrefEntry& x) { return x.key == e.key; });
        ASSERT_NE(it, entries.end());
        EXPECT_EQ(it->type, e.type);
        EXPECT_EQ(it->value, e.value);
    }
    EXPECT_EQ(store->getInt("player_coin"), 42);
    EXPECT_EQ(store->getString("with_nul"), std::string("a\0b", 3));
}

TEST_F(SqlitePreferenceStoreTest, FloatsKeepFullDoublePrecision) {
    // The first value shows why doubles matter. A float near 1.8 billion moves in steps of 128, so
    // 1798000123 would come back as 1798000128. getFloat() may round like that, but getDouble()
    // has to return the exact value.
    const double values[] = {1798000123.0, 0.1, 1.0 / 3.0, -1e-300, 1e300, 1798000123.456789};
    {
        auto store = open();
        for (size_t i = 0; i < std::size(values); ++i) store->setFloat("f" + std::to_string(i), values[i]);
    }  // the destructor flushes
    auto store = open();
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        std::string key = "f" + std::to_string(i);
        EXPECT_EQ(store->getDouble(key), values[i]);
        EXPECT_EQ(store->getFloat(key), static_cast<float>(values[i]));
    }
}

TEST_F(SqlitePreferenceStoreTest, WritesReachTheFileOnlyAtFlush) {
    auto store = open();
    RawDb raw(storePath());
    store->setInt("player_coin", 10);
    store->setString("map_data", "board");
    EXPECT_EQ(store->getInt("player_coin"), 10);  // memory has it at once
    // Counts keys waiting to be written. The raw connection still sees 0 rows, not -1, so opening
    // the store has already created its table.
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_EQ(raw.rowCount(), 0);

    store->flush();
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(raw.value("player_coin"), "10");
    EXPECT_EQ(raw.value("map_data"), "board");

    // Writes between flushes wait for the next one; only the last value of a key is written.
    store->setInt("player_coin", 11);
    store->setInt("player_coin", 12);
    store->deleteKey("map_data");
    // Three calls but two keys: the two writes of player_coin collapse into one, and the delete
    // counts as a pending change like any write.
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_EQ(raw.value("player_coin"), "10");
    EXPECT_EQ(raw.value("map_data"), "board");
    store->flush();
    EXPECT_EQ(raw.value("player_coin"), "12");
    EXPECT_EQ(raw.value("map_data"), std::nullopt);

    // Writing the value already held changes nothing.
    store->setInt("player_coin", 12);
    // Compared with the value held in memory, 12 is no change, so it does not even become pending.
    EXPECT_EQ(store->pendingCount(), 0u);
}

TEST_F(SqlitePreferenceStoreTest, DeletesSurviveReopen) {
    {
        auto store = open();
        store->setInt("a", 1);
        store->setInt("b", 2);
        store->setInt("c", 3);
        store->flush();
        store->deleteKey("b");
        // Deleting a key that does not exist is harmless and must not disturb the flush that
        // carries the real delete.
        store->deleteKey("never_there");
        store->flush();
    }
    {
        auto store = open();
        EXPECT_TRUE(store->hasKey("a"));
        EXPECT_FALSE(store->hasKey("b"));
        EXPECT_TRUE(store->hasKey("c"));
        // Keys written after a delete-all in the same batch stay; the rest go.
        store->deleteAll();
        store->setInt("d", 4);
        EXPECT_EQ(store->entries().size(), 1u);
        store->flush();
    }
    {
        auto store = open();
        auto entries = store->entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, "d");
        store->deleteAll();  // left to the destructor's flush
    }
    // The previous store closed with its delete-all unflushed, so an empty table here proves that
    // the destructor wrote it.
    EXPECT_EQ(RawDb(storePath()).rowCount(), 0);
}

TEST_F(SqlitePreferenceStoreTest, ReadOfAnotherTypeGivesTheDefault) {
    {
        auto store = open();
        store->setString("s", "text");
        store->setInt("i", 5);
        store->setFloat("f", 2.5);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("s", 7), 7);
    EXPECT_EQ(store->getDouble("s", 7.5), 7.5);
    EXPECT_EQ(store->getString("i", "dflt"), "dflt");
    // Even an int read as a float gives the default. The stored type has to match, and no
    // conversion is tried.
    EXPECT_EQ(store->getFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(store->getInt("f", -1), -1);
    EXPECT_EQ(store->getString("f", "x"), "x");
    EXPECT_EQ(store->getInt("absent", 9), 9);
    EXPECT_TRUE(store->hasKey("s"));
}

TEST_F(SqlitePreferenceStoreTest, QuotesAndSqlTextAreStoredAsIs) {
    const std::vector<std::string> texts = {
        "x'); DROP TABLE prefs;--", "it's", "say \"hi\"", "a;b", "%_*?", "", "\\n", "ключ 🧊",
    };
    {
        auto store = open();
        // Each text serves as a key and also as part of its value, so both places are tried with
        // quotes, wildcards, non-ASCII text and an empty key.
        for (const std::string& t : texts) store->setString(t, t + "|value");
    }
    auto store = open();
    EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::Opened);
    EXPECT_EQ(store->entries().size(), texts.size());
    // The default differs from every stored value, so a lost key shows up as "<absent>" and not as
    // an empty string that might pass unnoticed.
    for (const std::string& t : texts) EXPECT_EQ(store->getString(t, "<absent>"), t + "|value") << t;
    EXPECT_EQ(RawDb(storePath()).rowCount(), static_cast<int>(texts.size()));
}

TEST_F(SqlitePreferenceStoreTest, MissingFoldersAreCreated) {
    std::string path = dir_.file("a/b/c/prefs.db");
    {
        auto store = open(path);
        EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::Created);
        store->setInt("player_coin", 3);
    }
    EXPECT_EQ(open(path)->getInt("player_coin"), 3);
}

// A store with enough rows to span several pages, so a cut through it breaks its trees.
std::string bytesOfBigStore(const std::string& path) {
    {
        // The store is closed at the end of the block, before the bytes are read, because its
        // destructor is what flushes the 300 rows to the file.
        SqlitePreferenceStore store(path);
        for (int i = 0; i < 300; ++i)
            store.setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    return readFileBytes(path);
}

struct DamageCase {
    const char* name;
    const char* reason;  // the word in the moved-aside name
    // Makes the damaged file at `path` (scratch is a free path to build on); returns its bytes.
    std::function<std::string(const std::string& path, const std::string& scratch)> make;
};

// Builds a database with plain SQLite, outside the store's code, and closes it before reading the
// bytes so that they are complete.
std::string rawDbWith(const std::string& path, const std::string& sql) {
    {
        RawDb raw(path);
        raw.exec(sql);
    }
    return readFileBytes(path);
}

const DamageCase kDamageCases[] = {
    {"garbage", "corrupt",
     [](const std::string& path, const std::string&) {
         std::string bytes = "this is not a database, just some text that happens to be here\n";
         writeFileBytes(path, bytes);
         return bytes;
     }},
    {"truncated_to_half", "corrupt",
     [](const std::string& path, const std::string& scratch) {
         std::string bytes = bytesOfBigStore(scratch);
         bytes.resize(bytes.size() / 2);
         writeFileBytes(path, bytes);
         return bytes;
     }},
    {"truncated_in_header", "corrupt",
     [](const std::string& path, const std::string& scratch) {
         // An SQLite file begins with a 100-byte header, so 60 bytes stop inside it.
         std::string bytes = bytesOfBigStore(scratch).substr(0, 60);
         writeFileBytes(path, bytes);
         return bytes;
     }},
    // Reads and quick-checks as fine, yet a write of "coin_b" would add a second row under that key.
    {"keys_out_of_order", "corrupt",
     [](const std::string& path, const std::string&) {
         std::string bytes =
             rawDbWith(path,
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                       "value) WITHOUT ROWID; PRAGMA user_version=1;"
                       "INSERT INTO prefs VALUES('coin_a', 0, 1), ('coin_b', 0, 2), ('coin_c', 0, 3);");
         const std::size_t at = bytes.find("coin_a");
         // A safeguard for the case itself: the message returned here does not match the file at
         // the path, so the byte comparison cannot pass on a file that was never damaged.
         if (at == std::string::npos) return std::string("no key found to damage");
         // Index 5 is the last letter, so "coin_a" becomes "coin_z" while still stored ahead of
         // "coin_b". The length stays the same and no other byte moves, so the key order is the
         // one thing broken.
         bytes[at + 5] = 'z';
         writeFileBytes(path, bytes);
         return bytes;
     }},
};

TEST_F(SqlitePreferenceStoreTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so that one case's moved-aside file cannot take the name that the
        // next one expects.
        TempDir caseDir;
        std::string path = caseDir.file("prefs.db");
        std::string bytes = c.make(path, caseDir.file("scratch.db"));
        // Not a real journal, just recognisable text. It has to travel with the damaged file
        // unchanged, because a journal left behind would sit beside the new store under the name
        // SQLite looks for.
        std::string wal = "a journal that belongs to the damaged file";
        writeFileBytes(path + "-wal", wal);

        std::string expectedAside = path + "." + c.reason + "-" + kStamp;
        {
            auto store = open(path);
            EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::MovedAside) << store->openNote();
            EXPECT_EQ(store->movedAsidePath(), expectedAside);
            EXPECT_NE(store->openNote().find(expectedAside), std::string::npos) << store->openNote();
            EXPECT_TRUE(store->entries().empty());
            store->setInt("player_coin", 5);
            store->flush();
            EXPECT_TRUE(store->lastFlushOk()) << store->lastError();
        }
        // Compared as a whole without printing: a database image is long.
        EXPECT_TRUE(readFileBytes(expectedAside) == bytes) << "the moved-aside file differs from the old one";
        EXPECT_EQ(readFileBytes(expectedAside + "-wal"), wal);
        // The block above wrote a value into the replacement store. Opening it again shows that it
        // is a sound file on disk and not a store kept in memory after the damage.
        auto reopened = open(path);
        EXPECT_EQ(reopened->openOutcome(), StoreOpenOutcome::Opened) << reopened->openNote();
        EXPECT_EQ(reopened->getInt("player_coin"), 5);
    }
}

// A file that may hold good progress the game cannot use right now: a newer game's schema, another
// program's tables, a journal that cannot be opened, a folder.
struct KeptCase {
    const char* name;
    // Makes the file at `path`; returns nothing, the bytes are read back after.
    std::function<void(const std::string& path)> make;
};

// The table layout the store accepts, with rows worth keeping. The version is left out so that
// each case adds its own, and the version or the extra object is then the one thing that sets the
// file apart.
const char* const kOurTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO prefs VALUES('player_coin', 0, 500), ('unlock_level', 0, 12);";

const KeptCase kKeptCases[] = {
    {"foreign_tables",
     [](const std::string& path) {
         rawDbWith(path,
                   "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"prefs_with_other_columns",
     [](const std::string& path) { rawDbWith(path, "CREATE TABLE prefs(k TEXT PRIMARY KEY, v);"); }},
    {"schema_version_2",
     [](const std::string& path) { rawDbWith(path, std::string(kOurTable) + "PRAGMA user_version=2;"); }},
    {"schema_version_7",
     [](const std::string& path) { rawDbWith(path, std::string(kOurTable) + "PRAGMA user_version=7;"); }},
    {"an_extra_table",
     [](const std::string& path) {
         // The version and the prefs table both match here, so just the additional table shows
         // that the file is not purely the store's own.
         rawDbWith(path, std::string(kOurTable) + "PRAGMA user_version=1; CREATE TABLE extra(x);");
     }},
    {"an_extra_index",
     [](const std::string& path) {
         rawDbWith(path,
                   std::string(kOurTable) + "PRAGMA user_version=1; CREATE INDEX by_type ON prefs(type);");
     }},
    {"an_extra_column",
     [](const std::string& path) {
         rawDbWith(
             path,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, stamp)"
             " WITHOUT ROWID; PRAGMA user_version=1; INSERT INTO prefs VALUES('player_coin', 0, 500, 1);");
     }},
    // The journal cannot be opened (as when the disk is full or failing): SQLite cannot open the store.
    {"journal_cannot_be_opened",
     [](const std::string& path) {
         {
             RawDb raw(path);
             // WAL mode is recorded in the database file, so the next open will need a journal
             // named with -wal. The connection is closed before the folder is made, since closing
             // removes SQLite's own file of that name and frees it for the folder.
             raw.exec(std::string(kOurTable) + "PRAGMA user_version=1; PRAGMA journal_mode=WAL;");
         }
         fs::create_directories(path + "-wal");
     }},
    {"a_folder_at_the_path", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
};

TEST_F(SqlitePreferenceStoreTest, AFileThatMayBeGoodIsLeftUntouchedAndTheGameRunsFromMemory) {
    for (const KeptCase& c : kKeptCases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        std::string path = caseDir.file("prefs.db");
        c.make(path);
        // A folder has no bytes to compare, so that case is checked further down by whether its
        // inner folder is still there.
        const bool folder = fs::is_directory(path);
        const std::string bytes = folder ? "" : readFileBytes(path);
        {
            auto store = open(path);
            EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::MemoryOnly) << store->openNote();
            EXPECT_TRUE(store->movedAsidePath().empty());
            EXPECT_NE(store->openNote().find("file left as it is"), std::string::npos) << store->openNote();
            store->setInt("player_coin", 5);
            EXPECT_EQ(store->getInt("player_coin"), 5);
            store->flush();
            // The value is held in memory, but the flush has to report failure. Otherwise the
            // caller would believe that progress had been saved.
            EXPECT_FALSE(store->lastFlushOk());
        }
        std::vector<std::string> names;
        // Searches for "prefs.db." with the dot, which is how moved-aside names begin. SQLite's
        // own companions, such as prefs.db-wal, have a hyphen there and do not count.
        for (const auto& e : fs::directory_iterator(caseDir.path())) names.push_back(e.path().filename());
        for (const std::string& n : names)
            EXPECT_EQ(n.find("prefs.db."), std::string::npos) << "moved aside as " << n;
        if (folder)
            EXPECT_TRUE(fs::is_directory(path + "/inside"));
        else
            EXPECT_TRUE(readFileBytes(path) == bytes) << "the file was changed";
    }
}

TEST_F(SqlitePreferenceStoreTest, ASecondDamageInTheSameSecondDoesNotOverwriteTheFirst) {
    writeFileBytes(storePath(), "first garbage");
    // The returned store is destroyed at the end of this statement, leaving a fresh store at the
    // path, which the second garbage then replaces. The manual clock does not move, so both moves
    // get the same stamp and the second needs the -1 ending.
    open();
    writeFileBytes(storePath(), "second garbage");
    auto store = open();
    std::string first = storePath() + ".corrupt-" + kStamp;
    EXPECT_EQ(store->movedAsidePath(), first + "-1");
    EXPECT_EQ(readFileBytes(first), "first garbage");
    EXPECT_EQ(readFileBytes(first + "-1"), "second garbage");
}

// The file moved aside takes every journal file beside it, and a name that no earlier one's file or
// journal holds: a journal under a taken name would be read as the other file's.
TEST_F(SqlitePreferenceStoreTest, AMovedAsideFileTakesEveryJournalToAFreeName) {
    const std::string base = storePath() + ".corrupt-" + kStamp;
    // Just the journal exists under the plain name, not the database. Checking for the database
    // alone would find the name free and pair this old journal with the wrong file.
    writeFileBytes(base + "-wal", "an earlier damaged file's journal, its file since removed");
    writeFileBytes(storePath(), "garbage");
    const char* journals[] = {"-wal", "-shm", "-journal"};
    for (const char* suffix : journals)
        writeFileBytes(storePath() + suffix, std::string("journal ") + suffix);

    auto store = open();
    ASSERT_EQ(store->openOutcome(), StoreOpenOutcome::MovedAside) << store->openNote();
    EXPECT_EQ(store->movedAsidePath(), base + "-1");
    EXPECT_FALSE(fs::exists(base));
    EXPECT_EQ(readFileBytes(base + "-wal"), "an earlier damaged file's journal, its file since removed");
    EXPECT_EQ(readFileBytes(base + "-1"), "garbage");
    // Each suffix goes after the -1, because SQLite finds a journal by adding the suffix to the
    // full database name.
    for (const char* suffix : journals) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(readFileBytes(base + "-1" + suffix), std::string("journal ") + suffix);
    }
    EXPECT_FALSE(fs::exists(storePath() + "-journal")) << "no old journal is left to replay into a new file";
}

// An empty file holds nothing to lose: it becomes the store. A NaN, which SQLite keeps as NULL, reads
// back as a NaN.
TEST_F(SqlitePreferenceStoreTest, AnEmptyFileBecomesTheStoreAndANaNComesBack) {
    writeFileBytes(storePath(), "");
    {
        auto store = open();
        EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::Created) << store->openNote();
        EXPECT_TRUE(store->movedAsidePath().empty());
        store->setFloat("time_energy", std::nan(""));
        store->setInt("player_coin", 3);
    }
    auto store = open();
    EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::Opened) << store->openNote();
    // A NaN is not equal to itself, so isnan() is the test. The default of 1.0 would come back if
    // the row had been dropped, and the empty note below shows that it was not counted as skipped.
    EXPECT_TRUE(std::isnan(store->getDouble("time_energy", 1.0)));
    EXPECT_EQ(store->getInt("player_coin"), 3);
    EXPECT_EQ(store->openNote(), "");
}

// A store another owner holds is not read at all (its values would be stale the moment they load),
// and a second owner may open it once the first has closed.
TEST_F(SqlitePreferenceStoreTest, ASecondOwnerReadsNothingUntilTheFirstCloses) {
    SqlitePreferenceStore::Options owner;
    owner.owner = true;
    // Held by pointer so that it can be closed at a chosen moment. The second store below is
    // opened in the same process, so the ownership check has to work there as well as between two
    // programs.
    auto first = std::make_unique<SqlitePreferenceStore>(storePath(), owner);
    first->setInt("player_coin", 9);
    first->flush();
    {
        SqlitePreferenceStore second(storePath(), owner);
        EXPECT_EQ(second.openOutcome(), StoreOpenOutcome::InUse);
        EXPECT_TRUE(second.isInUse());
        EXPECT_TRUE(second.entries().empty());
        EXPECT_NE(second.openNote().find("in use by another copy of the game"), std::string::npos);
    }
    // Gives up ownership. The third store can then open the file, and it finds the value flushed
    // before the second one was refused.
    first.reset();
    SqlitePreferenceStore third(storePath(), owner);
    EXPECT_EQ(third.openOutcome(), StoreOpenOutcome::Opened) << third.openNote();
    EXPECT_EQ(third.getInt("player_coin"), 9);
}

TEST_F(SqlitePreferenceStoreTest, RowsOfUnknownShapeAreSkippedAndTheRestLoads) {
    {
        auto store = open();
        store->setInt("player_coin", 8);
    }
    {
        RawDb raw(storePath());
        // Three ways for a row to be unusable: a type number the store does not know, 2^32, which
        // does not fit an int, and text in a row marked as an int. SQLite accepts the last one
        // because the value column has no declared type.
        ASSERT_EQ(raw.exec("INSERT INTO prefs VALUES('odd_type', 9, 1);"
                           "INSERT INTO prefs VALUES('too_big', 0, 4294967296);"
                           "INSERT INTO prefs VALUES('text_as_int', 0, 'seven');"),
                  SQLITE_OK);
    }
    auto store = open();
    EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::Opened);
    EXPECT_NE(store->openNote().find("skipped 3"), std::string::npos) << store->openNote();
    EXPECT_EQ(store->getInt("player_coin"), 8);
    // The bad rows are left out one by one. They neither stop the good row from loading nor cause
    // the whole file to be treated as damaged.
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, NoFolderPossibleMeansMemoryOnlyAndTheBlockerIsUntouched) {
    writeFileBytes(dir_.file("blocker"), "a file where a folder should be");
    // The parent of this path is an ordinary file, so no folder can be created there, and the
    // store has to manage without a file instead of removing what is in its way.
    std::string path = dir_.file("blocker/prefs.db");
    auto store = open(path);
    EXPECT_EQ(store->openOutcome(), StoreOpenOutcome::MemoryOnly);
    EXPECT_TRUE(store->isMemoryOnly());
    EXPECT_FALSE(store->openNote().empty());
    store->setInt("player_coin", 4);
    EXPECT_EQ(store->getInt("player_coin"), 4);
    store->flush();
    EXPECT_FALSE(store->lastFlushOk());
    EXPECT_EQ(readFileBytes(dir_.file("blocker")), "a file where a folder should be");
}

TEST_F(SqlitePreferenceStoreTest, AFailedFlushKeepsItsWritesForTheNextFlush) {
    auto store = open();
    store->setInt("kept", 1);
    store->setInt("gone", 1);
    store->flush();

    RawDb other(storePath());
    // BEGIN IMMEDIATE takes the write lock straight away, without having to write anything. With
    // the busy timeout at 0 the flush below fails at once.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another program holds the write lock
    store->setInt("player_coin", 42);
    store->deleteKey("gone");
    store->flush();
    EXPECT_FALSE(store->lastFlushOk());
    EXPECT_FALSE(store->lastError().empty());
    // The write and the delete both stay pending, so the caller has nothing to repeat: the next
    // flush after the lock is released carries them.
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_EQ(store->getInt("player_coin"), 42);

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    store->flush();
    EXPECT_TRUE(store->lastFlushOk()) << store->lastError();
    EXPECT_EQ(store->pendingCount(), 0u);
    // Closes the store first, so that the values checked next are read from the file.
    store.reset();

    auto reopened = open();
    EXPECT_EQ(reopened->getInt("player_coin"), 42);
    EXPECT_TRUE(reopened->hasKey("kept"));
    EXPECT_FALSE(reopened->hasKey("gone"));
}

TEST_F(SqlitePreferenceStoreTest, FactoryOpensTheFileStore) {
    writeFileBytes(storePath(), "garbage");
    std::string note;
    auto store = openPreferenceStore(storePath(), &note);
    // Checks for just the word and not the full name, because this call passes no clock and the
    // stamp in the name cannot be predicted.
    EXPECT_NE(note.find("corrupt"), std::string::npos) << note;
    store->setInt("player_coin", 1);
    store.reset();
    // The note argument may be left out. No flush was called above, so this also shows that
    // destroying the store through the factory's pointer saves it.
    EXPECT_EQ(openPreferenceStore(storePath())->getInt("player_coin"), 1);
}

// Reads one whole int from the pipe. A single read may return part of it, so the loop continues
// from where the last one stopped. It returns false at end of file or on an error, and `value` may
// then be partly overwritten.
bool readAck(int fd, int& value) {
    char* p = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, p + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// A child process counts up, flushing and acknowledging every step; it is killed after a varying
// number of acknowledgements. Every acknowledged value must be in the file, with its twin key from
// the same flush (a commit is all or nothing).
TEST_F(SqlitePreferenceStoreTest, FlushedWritesSurviveKillAtAnyMoment) {
    int lastAck = 0;
    for (int round = 0; round < 20; ++round) {
        // Varies the moment of the kill without randomness: rounds 0, 1 and 2 give 1, 38 and 14.
        // As 61 is prime, the 20 rounds all get different counts, between 1 and 61.
        const int killAfter = 1 + (round * 37) % 61;
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(killAfter));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Opened after the fork, inside the child, because an SQLite connection must not be
            // carried across a fork. The parent's store from the previous round is already closed
            // at this point.
            SqlitePreferenceStore store(storePath());
            int i = store.getInt("counter", 0);
            for (int n = 0; n < 1'000'000; ++n) {
                ++i;
                store.setInt("counter", i);
                store.setString("mirror", std::to_string(i));
                store.flush();
                // _exit() leaves without running destructors or the test framework's exit code,
                // which belong to the parent. The different codes tell a failed flush from a
                // failed pipe write.
                if (!store.lastFlushOk()) _exit(3);
                // The acknowledgement goes out after the flush has succeeded. This order is what
                // the test rests on: a number the parent has read must already be committed.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            }
            _exit(0);
        }
        // With the parent's copy of the write end closed, reads return end of file if the child
        // dies early. Otherwise the loop below would block forever.
        close(fds[1]);
        int ack = -1;
        int acks = 0;
        while (acks < killAfter && readAck(fds[0], ack)) ++acks;
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that its file locks are released before the
        // parent opens the store.
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_EQ(acks, killAfter) << "child stopped early, status " << status;
        // Makes sure that the child was killed while working. If it had ended by itself, the round
        // would prove nothing about an interrupted write.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);

        auto store = open();
        ASSERT_EQ(store->openOutcome(), StoreOpenOutcome::Opened) << store->openNote();
        int stored = store->getInt("counter", -1);
        // May be larger than the acknowledged number, because the child keeps counting and
        // flushing until the signal arrives.
        EXPECT_GE(stored, ack);
        // The file is kept between rounds and the child goes on from the stored counter, so a
        // number that fails to grow would mean that earlier progress was lost.
        EXPECT_GT(ack, lastAck);
        EXPECT_EQ(store->getString("mirror"), std::to_string(stored));
        lastAck = ack;
    }
}

}  // namespace

TEST_F(SqlitePreferenceStoreTest, AnImageInMemoryReadsAndWritesAsTheFileDoes) {
    {
        auto store = open();
        store->setInt("player_coin", 7);
        store->setString("map_data", "{}");
    }
    auto fromFile = SqlitePreferenceStore::fromImage(readFileBytes(storePath()));
    EXPECT_EQ(fromFile->openOutcome(), StoreOpenOutcome::Opened) << fromFile->openNote();
    EXPECT_EQ(fromFile->getInt("player_coin"), 7);
    fromFile->setInt("unlock_level", 3);
    fromFile->flush();
    EXPECT_TRUE(fromFile->lastFlushOk()) << fromFile->lastError();
    // The flush wrote to the copy in memory, not to the file. Loading the image it produces shows
    // that the old and new keys are both in it.
    auto again = SqlitePreferenceStore::fromImage(fromFile->image());
    EXPECT_EQ(again->getInt("unlock_level"), 3);
    EXPECT_EQ(again->getString("map_data"), "{}");

    EXPECT_EQ(SqlitePreferenceStore::fromImage("")->openOutcome(), StoreOpenOutcome::Created);
    auto garbage = SqlitePreferenceStore::fromImage(std::string(4096, 'x'));
    // The same kind of garbage in a file would be moved aside. An image has no file to move, so
    // the store falls back to memory and offers no image that could be saved over something good.
    EXPECT_EQ(garbage->openOutcome(), StoreOpenOutcome::MemoryOnly) << garbage->openNote();
    EXPECT_TRUE(garbage->image().empty());
}
