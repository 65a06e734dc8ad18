// The restaurant with sixteen customers alive: walking in from the street, queueing at the door,
// seated at the tutorial table.
//
//   bench_customers_frame --benchmark_counters_tabular=true
//
// Customers16: one headless frame of the game logic. Before measuring, the sign is opened and
//   sixteen customers are let in at once (the scripted key C), and the spawner's own timer is
//   stopped so the count stays at sixteen; 3 s later they are all on their way. The measured frames
//   then cover 20 s of play: the walk in, the door line filling, two customers sitting down and
//   ordering. Counters:
//     crowd_us         the navigation system's fixed steps (the crowd), microseconds per frame
//     crowd_share      crowd_us over the whole frame
//     allocs_per_frame heap allocations of the game thread per measured frame, counted at the
//     allocator (alloc_count.h: malloc, calloc, realloc, aligned forms; goal: 0)
//     alive            customers alive at the end (16)
// RespawnAllocations: the allocations of letting one customer in whose body has lived before (a
//   pooled body: the goal is 0), and of its first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/alloc_count.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "engine/core/world.h"
#include "engine/nav/navigation.h"
#include "frame/registries.h"
#include "game_bench.h"
#include "script_runner.h"
#include "session.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCustomers = 16;
constexpr int kMeasuredFrames = 20 * 60;

game::CustomerSpawner* Spawner() {
    const game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    const game::CustomerComponents* cc = scene ? scene->customerComponents.Get() : nullptr;
    return cc ? cc->customerSpawner.Get() : nullptr;
}

int Alive() {
    int n = 0;
    if (const game::CustomerSpawner* spawner = Spawner()) {
        for (const auto& body : spawner->AllCustomers()) n += body && body->ActiveSelf() ? 1 : 0;
    }
    return n;
}

// Boots, opens the sign on a clean first day and lets `count` customers in.
bool OpenWithCustomers(app::Session& session, app::ScriptRunner& runner, int count, std::string* why) {
    if (!session.Start(why)) return false;
    runner.Run("advance 8");
    runner.Run("goto OpenCloseBoard");
    runner.Run("look OpenCloseBoard");
    runner.Run("press interact");
    runner.Run("release interact");
    game::CustomerSpawner* spawner = Spawner();
    if (!spawner) {
        *why = "no customer spawner in the scene";
        return false;
    }
    spawner->CancelScheduled(game::CustomerSpawner::kSpawnCall);
    for (int i = 0; i < count; ++i) spawner->SpawnCustomer();
    return true;
}

void Customers16(benchmark::State& state) {
    app::Options o = bench::FreshOptions("customers");
    // The sign must be usable on a first launch (the onboarding's job later).
    std::FILE* prefs = std::fopen((o.dataDir + "/prefs.json").c_str(), "w");
    std::fputs(R"({"OpenCloseBoardActiveStatus":{"int":1}})", prefs);
    std::fclose(prefs);
    app::Session session(o, nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!OpenWithCustomers(session, runner, kCustomers, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    bench::StepClock crowd;
    engine::World& world = session.GetWorld();
    world.AddSystem(std::make_unique<bench::StepStart>(crowd, engine::NavigationSystem::kOrder));
    world.AddSystem(std::make_unique<bench::StepEnd>(crowd, engine::NavigationSystem::kOrder));
    runner.Run("advance 3");
    crowd.seconds = 0.0;
    double total = 0.0;
    const uint64_t allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        session.Step();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / frames;
    state.counters["crowd_us"] = crowd.seconds / frames * 1e6;
    state.counters["crowd_share"] = total > 0.0 ? crowd.seconds / total : 0.0;
    state.counters["alive"] = Alive();
}
BENCHMARK(Customers16)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void RespawnAllocations(benchmark::State& state) {
    app::Options o = bench::FreshOptions("respawn");
    std::FILE* prefs = std::fopen((o.dataDir + "/prefs.json").c_str(), "w");
    std::fputs(R"({"OpenCloseBoardActiveStatus":{"int":1}})", prefs);
    std::fclose(prefs);
    app::Session session(o, nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!OpenWithCustomers(session, runner, 0, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    game::CustomerSpawner* spawner = Spawner();
    // Every body lives once first, so the measured spawns reuse bodies that have been woken before.
    for (const auto& body : spawner->AllCustomers()) {
        spawner->SpawnCustomer();
        (void)body;
    }
    runner.Run("frames 2");
    for (const auto& body : spawner->AllCustomers()) {
        if (body && body->ActiveSelf()) spawner->CloseCustomer(*body);
    }
    runner.Run("frames 2");
    uint64_t spawnAllocations = 0, frameAllocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        spawner->SpawnCustomer();
        const uint64_t afterSpawn = bench::Allocations();
        session.Step();
        frameAllocations += bench::Allocations() - afterSpawn;
        spawnAllocations += afterSpawn - before;
        state.PauseTiming();
        for (const auto& body : spawner->AllCustomers()) {
            if (body && body->ActiveSelf()) spawner->CloseCustomer(*body);
        }
        session.Step();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_spawn"] = static_cast<double>(spawnAllocations) / n;
    state.counters["allocs_first_frame"] = static_cast<double>(frameAllocations) / n;
}
BENCHMARK(RespawnAllocations)->Unit(benchmark::kMicrosecond)->Iterations(32);

}  // namespace

BENCHMARK_MAIN();
