// Frame overhead of the runtime core.
//
//   bench_core_frame --benchmark_counters_tabular=true
//
// ComponentUpdate: one frame with N components that each have a per-frame step; the counter
//   ns_per_component is the cost of visiting one component.
// SteadyStateAllocations: a frame with 1,000 routines waiting and 1,000 tweens running; the
//   counter allocs_per_frame counts heap allocations of the measuring thread during the measured
//   frames, at the allocator (alloc_count.h; the goal is 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "bench/alloc_count.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace {
using namespace engine;
constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public Component {
  public:
    float angle = 0.0f;
    void OnUpdate() override { angle += Time::DeltaTime(); }
};

class Waiter : public Component {};

Routine WaitLong() {
    while (true) co_await WaitSeconds(3600.0f);
}

void ComponentUpdate(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) CreateObject("Spinner")->AddComponent<Spinner>();
    world.Step(kFrame);
    uint64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_component"] = frames ? ns / static_cast<double>(frames) / count : 0.0;
}
BENCHMARK(ComponentUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SteadyStateAllocations(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = CreateObject("Host");
        go->AddComponent<Waiter>()->StartRoutine(WaitLong());
        tween::Move(go->GetTransform(), {0, 0, 100}, 3600.0f).SetEase(Ease::Linear);
    }
    for (int i = 0; i < 10; ++i) world.Step(kFrame);  // warm up: lists reach their size
    uint64_t frames = 0;
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    const uint64_t allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["routines"] = static_cast<double>(world.Routines().RunningCount());
    state.counters["tweens"] = static_cast<double>(tween::ActiveCount());
}
BENCHMARK(SteadyStateAllocations)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
