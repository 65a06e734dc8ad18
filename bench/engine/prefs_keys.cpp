// The preference store with many keys: opening a file of N keys (start-up) and writing it at once
// (what a pause or quit does), in milliseconds.
//
//   bench_prefs_keys --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void ManyKeys(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "trattoria-bench-prefs";
    // A directory left by an interrupted run is cleared first, so old keys can't add to the count.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.json").string();
    {
        // The inner scope destroys this seeding store before the loop opens the same path.
        // Distinct suffixes give exactly N keys, SpecificSave0 to SpecificSave39999 for N = 40000.
        engine::PreferenceStore store(path);
        for (int i = 0; i < keys; ++i) store.SetInt("SpecificSave" + std::to_string(i), i);
        store.FlushNow();
    }
    double openMs = 0.0;
    double writeMs = 0.0;
    for (auto _ : state) {
        const Clock::time_point opening = Clock::now();
        // Each iteration's store dies at the end of the body, so the next opening starts from the
        // file again.
        engine::PreferenceStore store(path);
        openMs += MsSince(opening);
        store.SetInt("SpecificSave0", -1 - static_cast<int>(state.iterations()));
        // The clock starts after SetInt, so writeMs covers FlushNow alone; the benchmark's own
        // time column also includes the change and the store's destruction.
        const Clock::time_point writing = Clock::now();
        store.FlushNow();
        writeMs += MsSince(writing);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openMs / n;
    state.counters["pause_write_ms"] = writeMs / n;
    std::filesystem::remove_all(dir);
}
BENCHMARK(ManyKeys)->Arg(40000)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
