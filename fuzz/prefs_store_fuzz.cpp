// Fuzz target: any bytes as the preference store's database, opened from memory (no file system, so
// thousands of runs a second). Opening never crashes; a database it opens keeps what is written and
// reads it back when opened again; whatever it read is readable through every accessor. Moving a
// damaged file aside is the unit tests' part.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/debug_log.h"
#include "platform/sqlite_preference_store.h"

namespace {

// Names the broken promise before stopping, so a crash report says which one.
void requireAt(bool ok, const char* what, int line) {
    if (ok) return;
    std::fprintf(stderr, "prefs_store_fuzz.cpp:%d: broken: %s\n", line, what);
    std::abort();
}
#define require(ok) requireAt((ok), #ok, __LINE__)

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setDebugLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string written;
    {
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::fromImage(bytes);
        const StoreOpenOutcome outcome = store->openOutcome();
        require(outcome != StoreOpenOutcome::MovedAside && outcome != StoreOpenOutcome::InUse);
        require((outcome == StoreOpenOutcome::MemoryOnly) == store->isMemoryOnly());
        require(outcome != StoreOpenOutcome::MemoryOnly || !store->openNote().empty());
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
        if (!store->isMemoryOnly() && store->lastFlushOk()) written = store->image();
    }
    if (!written.empty()) {
        // What one flush wrote, the next start reads back.
        std::unique_ptr<SqlitePreferenceStore> again = SqlitePreferenceStore::fromImage(written);
        require(again->openOutcome() == StoreOpenOutcome::Opened);
        require(again->getInt("player_coin") == 41 && again->hasKey("map_data") &&
                !again->hasKey("unlock_level") && again->getDouble("time_energy") == 1.5e9);
    }
    return 0;
}
