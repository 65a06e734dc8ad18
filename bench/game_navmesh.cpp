// The navigation mesh of the restaurant itself, as the game scene builds it (bench/engine/navmesh.cpp
// times a stand-in floor plan with the runtime alone).
//
//   bench_game_navmesh --benchmark_counters_tabular=true
//
// BakeGameScene: one NavigationSystem::Rebake() of the game scene (its floors, street, furniture
//   and obstacles), in milliseconds; counter polygons. The scene's own first bake runs on a worker
//   thread at its activation; this is what that worker does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/nav/navigation.h"
#include "script_runner.h"
#include "session.h"

namespace {

void BakeGameScene(benchmark::State& state) {
    app::Options o;
    o.headless = true;
    o.script = "-";
    o.seed = 1;
    const auto dir = std::filesystem::temp_directory_path() / "trattoria-bench-navmesh";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    o.dataDir = dir.string();
    app::Session session(o, nullptr);
    std::string error;
    if (!session.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::ScriptRunner runner(session);
    if (runner.Run("advance 6").outcome != app::ScriptRunner::Outcome::Ok) {
        state.SkipWithError("the restaurant did not load");
        return;
    }
    engine::NavigationSystem* nav = engine::NavigationSystem::Find(session.GetWorld());
    if (!nav || !nav->HasMesh()) {
        state.SkipWithError("the restaurant has no navigation mesh");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(nav->Rebake());
    state.counters["polygons"] = nav->PolygonCount();
    session.Quit();
}
BENCHMARK(BakeGameScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
