// The figures' entry point: Google Benchmark's, and the shared game ended before the process ends
// (the engine's singletons would be gone by the time static objects are destroyed).
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::endSharedGame();
    benchmark::Shutdown();
    return 0;
}
