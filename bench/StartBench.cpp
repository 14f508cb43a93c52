// The start: a fresh data folder to the first frame of a level, and the key derivation of the
// encrypted database alone (the start's budget is what lies beyond it); the syncs of a won level's save.
// The database helper's build: the key functions of SQLCipher.
#define SQLITE_HAS_CODEC 1
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/BenchGame.h"
#include "bench/Counters.h"
#include "host/java/HostSettings.h"

namespace {

namespace fs = std::filesystem;

// What the database helper does to open the save: open, key, and the first read, which derives the key
// (of a save that exists: an empty file has nothing to decrypt yet). Answers the CPU seconds.
double keyDerivation(const std::string& file) {
    const std::string key = host::java::HostSettings().databaseKey;
    auto open = [&](const char* statement) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_key(db, key.data(), static_cast<int>(key.size()));
        const int rc = sqlite3_exec(db, statement, nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        return rc == SQLITE_OK;
    };
    if (!fs::exists(file)) open("CREATE TABLE t (id INTEGER)");
    bench::Tally tally;
    open("SELECT count(*) FROM sqlite_master");
    return tally.cpuSince();
}

// Each iteration: a fresh data folder to the first frame of level 10, then the key derivation alone
// right after (so both see the machine alike); the figure is the difference.
void startToFirstLevelFrame(benchmark::State& state) {
    bench::endSharedGame();
    std::string folder = (fs::temp_directory_path() / "moxiban-bench-key-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double syncs = 0;
    double starts = 0;
    double derivations = 0;
    for (auto _ : state) {
        bench::Tally tally;
        {
            bench::BenchGame game(1);
            if (!game.openLevelToFirstFrame(10)) {
                state.SkipWithError("level did not start");
                return;
            }
            syncs += static_cast<double>(tally.syncsSince());
        }
        const double start = tally.cpuSince();
        const double derivation = keyDerivation(folder + "/save");
        starts += start;
        derivations += derivation;
        state.SetIterationTime(std::max(start - derivation, 0.0));
    }
    fs::remove_all(folder);
    state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
    state.counters["start_ms"] = benchmark::Counter(starts * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["key_derivation_ms"] =
        benchmark::Counter(derivations * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(startToFirstLevelFrame)
    ->Name("start/beyond_key_derivation")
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
