// Speed of the SQLite preference store: a write made durable by flush, and reads served from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/sqlite_preference_store.h"

namespace {

// A store file in a fresh folder under /tmp holding about as many keys as a long-played game.
class BenchStore {
  public:
    BenchStore() {
        char pattern[] = "/tmp/pairvale_prefs_bench_XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "/tmp";
        path_ = dir_ + "/prefs.db";
        store_ = std::make_unique<SqlitePreferenceStore>(path_);
        for (int level = 1; level <= 150; ++level) {
            store_->setInt("best_score" + std::to_string(level), level * 100);
            store_->setInt("number_star_level" + std::to_string(level), level % 4);
        }
        store_->setInt("player_coin", 500);
        store_->setString("map_data", std::string(3000, '7'));
        store_->flush();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SqlitePreferenceStore& store() { return *store_; }
    const std::string& path() const { return path_; }

  private:
    std::string dir_, path_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

void BM_SetIntFlush(benchmark::State& state) {
    BenchStore b;
    const std::string key = "player_coin";
    int coins = 0;
    for (auto _ : state) {
        b.store().setInt(key, ++coins);
        b.store().flush();
    }
    if (!b.store().lastFlushOk()) state.SkipWithError(b.store().lastError().c_str());
}
BENCHMARK(BM_SetIntFlush);

// What a won level writes: best score, stars and play count, then one flush.
void BM_SetThreeKeysFlush(benchmark::State& state) {
    BenchStore b;
    const std::string best = "best_score7", star = "number_star_level7", count = "count7";
    int n = 0;
    for (auto _ : state) {
        ++n;
        b.store().setInt(best, 1000 + n);
        b.store().setInt(star, n % 4);
        b.store().setInt(count, n);
        b.store().flush();
    }
    if (!b.store().lastFlushOk()) state.SkipWithError(b.store().lastError().c_str());
}
BENCHMARK(BM_SetThreeKeysFlush);

// A saved board snapshot of a few kilobytes.
void BM_SetSnapshotFlush(benchmark::State& state) {
    BenchStore b;
    const std::string key = "map_data";
    std::string snapshot(4000, 'x');
    int n = 0;
    for (auto _ : state) {
        snapshot[n++ % snapshot.size()] ^= 1;
        b.store().setString(key, snapshot);
        b.store().flush();
    }
    if (!b.store().lastFlushOk()) state.SkipWithError(b.store().lastError().c_str());
}
BENCHMARK(BM_SetSnapshotFlush);

void BM_GetIntHit(benchmark::State& state) {
    BenchStore b;
    const std::string key = "best_score75";
    for (auto _ : state) benchmark::DoNotOptimize(b.store().getInt(key));
}
BENCHMARK(BM_GetIntHit);

void BM_GetIntMiss(benchmark::State& state) {
    BenchStore b;
    const std::string key = "best_score9999";
    for (auto _ : state) benchmark::DoNotOptimize(b.store().getInt(key, -1));
}
BENCHMARK(BM_GetIntMiss);

void BM_GetStringHit(benchmark::State& state) {
    BenchStore b;
    const std::string key = "map_data";
    for (auto _ : state) benchmark::DoNotOptimize(b.store().getString(key));
}
BENCHMARK(BM_GetStringHit);

// The start-up cost: open, check and load a store of ~300 keys.
void BM_OpenStore(benchmark::State& state) {
    BenchStore b;
    for (auto _ : state) {
        SqlitePreferenceStore store(b.path());
        benchmark::DoNotOptimize(store.getInt("player_coin"));
    }
}
BENCHMARK(BM_OpenStore);

}  // namespace
