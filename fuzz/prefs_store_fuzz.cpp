// Fuzz target: any bytes as the preference store's file. Opening never crashes; a file it cannot use is
// moved aside untouched (or, when it cannot be, left as it was); a store it opens keeps what is written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/debug_log.h"
#include "platform/sqlite_preference_store.h"

namespace fs = std::filesystem;

namespace {

// Names the broken promise before stopping, so a crash report says which one.
void requireAt(bool ok, const char* what, int line) {
    if (ok) return;
    std::fprintf(stderr, "prefs_store_fuzz.cpp:%d: broken: %s\n", line, what);
    std::abort();
}
#define require(ok) requireAt((ok), #ok, __LINE__)

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One private folder per process, so parallel jobs never share a file. Never freed: the exit handler
// that removes it runs after static strings are gone.
const std::string& folder() {
    static const std::string* dir = [] {
        auto* t = new std::string((fs::temp_directory_path() / "pairvale-prefs-fuzz-XXXXXX").string());
        if (!mkdtemp(t->data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder(), ec);
        });
        return t;
    }();
    return *dir;
}

SqlitePreferenceStore& sqliteOf(PreferenceStore& store) {
    auto* s = dynamic_cast<SqlitePreferenceStore*>(&store);
    require(s != nullptr);
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setDebugLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = folder() + "/prefs.db";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    bool flushed = false;
    {
        std::string note;
        std::unique_ptr<PreferenceStore> store = openPreferenceStore(path, &note);
        SqlitePreferenceStore& s = sqliteOf(*store);
        switch (s.openOutcome()) {
            case StoreOpenOutcome::MovedAside:
                require(!note.empty() && readAll(s.movedAsidePath()) == bytes);
                break;
            case StoreOpenOutcome::MemoryOnly:
                require(!note.empty() && readAll(path) == bytes);
                break;
            case StoreOpenOutcome::Opened:
            case StoreOpenOutcome::Created:
                break;
        }
        // Whatever was read is readable through every accessor.
        for (const PrefEntry& e : store->entries()) {
            require(store->hasKey(e.key));
            (void)store->getInt(e.key, 1);
            (void)store->getDouble(e.key, 1.0);
            (void)store->getString(e.key, "x");
        }
        store->setInt("player_coin", 41);
        store->setString("map_data", "");
        store->setFloat("time_energy", 1.5e9);
        store->deleteKey("unlock_level");
        store->flush();
        flushed = !s.isMemoryOnly() && s.lastFlushOk();
    }

    if (flushed) {
        // What one flush wrote, the next start reads back.
        std::unique_ptr<PreferenceStore> again = openPreferenceStore(path);
        require(sqliteOf(*again).openOutcome() == StoreOpenOutcome::Opened);
        require(again->getInt("player_coin") == 41 && again->hasKey("map_data") &&
                !again->hasKey("unlock_level") && again->getDouble("time_energy") == 1.5e9);
    }

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
    return 0;
}
