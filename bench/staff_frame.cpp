// The restaurant with its four staff on shift, walking from the worker room to their work points.
//
//   bench_staff_frame --benchmark_counters_tabular=true
//
// FourStaffWalking: one headless frame of the game logic, day 3, all four workers hired at once;
//   the measured frames are the first 6 s of their walk. Counters:
//     allocs_per_frame heap allocations of the game thread per measured frame (alloc_count.h)
//     walking          workers still walking at the end (their agents' speed above 0.1 m/s)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/alloc_count.h"
#include "engine/nav/nav_agent.h"
#include "frame/registries.h"
#include "script_runner.h"
#include "session.h"
#include "staff/worker.h"
#include "staff/worker_components.h"

namespace {

constexpr int kMeasuredFrames = 6 * 60;

void FourStaffWalking(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "trattoria-bench-staff";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::FILE* prefs = std::fopen((dir / "prefs.json").c_str(), "w");
    std::fputs(R"({"Day":{"int":3},"StarLevel":{"int":4},"Energy":{"int":40}})", prefs);
    std::fclose(prefs);
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.script = "-";
    o.seed = 1;
    app::Session session(o, nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!session.Start(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    runner.Run("advance 7");
    game::WorkerComponents* staff = game::FromScene(&game::SceneRegistry::workerComponents);
    if (!staff) {
        state.SkipWithError("no staff in the scene");
        return;
    }
    for (const auto& w : staff->workersScript) {
        if (game::Worker* worker = w.Get()) worker->StartWorking();
    }
    runner.Run("frames 2");
    double total = 0.0;
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.Step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["us_per_frame"] = total / frames * 1e6;
    int walking = 0;
    for (const auto& w : staff->workersScript) {
        const game::Worker* worker = w.Get();
        const engine::NavMeshAgent* agent = worker ? worker->agent.Get() : nullptr;
        walking += agent && agent->Velocity().Length() > 0.1f ? 1 : 0;
    }
    state.counters["walking"] = walking;
}
BENCHMARK(FourStaffWalking)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace

BENCHMARK_MAIN();
