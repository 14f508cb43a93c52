// The start: a fresh data folder to the first frame of a level, and the key derivation of the
// encrypted database alone (the start's budget is what lies beyond it); the syncs of a won level's save.
// The database helper's build: the key functions of SQLCipher.
#define SQLITE_HAS_CODEC 1
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/BenchGame.h"
#include "bench/Counters.h"
#include "host/java/HostSettings.h"

namespace {

namespace fs = std::filesystem;

void startToFirstLevelFrame(benchmark::State& state) {
    bench::endSharedGame();
    double syncs = 0;
    for (auto _ : state) {
        bench::Tally tally;
        bench::BenchGame game(1);
        if (!game.openLevelToFirstFrame(10)) {
            state.SkipWithError("level did not start");
            return;
        }
        state.SetIterationTime(tally.cpuSince());
        syncs += static_cast<double>(tally.syncsSince());
    }
    state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(startToFirstLevelFrame)
    ->Name("start/first_level_frame")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// What the database helper does to open the save: open, key, and the first read, which derives the key
// (of a save that exists: an empty file has nothing to decrypt yet).
void keyDerivation(benchmark::State& state) {
    const std::string key = host::java::HostSettings().databaseKey;
    std::string folder = (fs::temp_directory_path() / "moxiban-bench-key-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = folder + "/save";
    auto open = [&](const char* statement) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_key(db, key.data(), static_cast<int>(key.size()));
        const int rc = sqlite3_exec(db, statement, nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        return rc == SQLITE_OK;
    };
    if (!open("CREATE TABLE t (id INTEGER)")) state.SkipWithError("no encrypted database");
    for (auto _ : state) {
        bench::Tally tally;
        if (!open("SELECT count(*) FROM sqlite_master")) state.SkipWithError("the key did not open it");
        state.SetIterationTime(tally.cpuSince());
    }
    fs::remove_all(folder);
}
BENCHMARK(keyDerivation)
    ->Name("start/key_derivation")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Level 15 with seed 1 is won by the automatic player; the syncs of the frame that shows the won popup
// (whose showing saves the result).
void wonLevelSave(benchmark::State& state) {
    bench::endSharedGame();
    double syncs = 0;
    for (auto _ : state) {
        bench::BenchGame game(1);
        if (game.playWholeLevel(15) < 0 || !game.isWon()) {
            state.SkipWithError("level 15 was not won");
            return;
        }
        syncs += static_cast<double>(game.syncsInLastFrame());
    }
    state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(wonLevelSave)->Name("save/won_level")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
