// What product boxes cost: a pause that re-saves them, bringing them back at start, and the physics
// step while they rest.
//
//   bench_boxes --benchmark_counters_tabular=true
//
// Each case boots the restaurant headless and delivers N boxes (the six ingredient crates in turn,
// each with its packs), which drop at the sidewalk's delivery point and settle for 5 s.
// PauseWithBoxes/boxes:N: one app pause of the whole game (every saver writes; the box store
//   rewrites its record list once with all N poses). Counters: pause_ms, writes (atomic writes).
// RestoreBoxes/boxes:N: what the box store does at start with N records: read the file, re-create
//   every box at its pose with a body, and the boxes' first frame (their saved contents read).
//   The copies are removed between iterations. Counters: restore_ms, restored (boxes made).
// RestingBoxes/boxes:N: the frames after the boxes have settled. Counters: physics_us (the physics
//   system's fixed steps per frame), frame_us, resting (bodies asleep at the end, of N).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/files.h"
#include "engine/storage/format.h"
#include "frame/registries.h"
#include "game_bench.h"
#include "script_runner.h"
#include "session.h"
#include "supplies/box_save_load.h"
#include "supplies/order_manager.h"
#include "supplies/product_box.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kIngredientTemplates = 6;  // the first six of the catalogue's box templates
constexpr float kSettleSeconds = 5.0f;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

game::OrderManager* Queue() {
    return game::FromScene(&game::SceneRegistry::orderComponents, &game::OrderComponents::orderManager);
}

std::vector<game::ProductBox*> Boxes(engine::World& world) {
    return world.FindComponents<game::ProductBox>(false);
}

// Boots the restaurant, delivers `count` boxes and lets them settle.
bool Boot(app::Session& session, app::ScriptRunner& runner, int count, std::string* why) {
    engine::WallClock::Override(engine::DateTime{2026, 1, 5, 10, 0, 0});
    if (!session.Start(why)) return false;
    runner.Run("advance 7");
    game::OrderManager* queue = Queue();
    if (!queue || static_cast<int>(queue->orderItems.size()) < kIngredientTemplates) {
        *why = "no supply queue with the ingredient crates in the scene";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        game::OrderManager::Order order;
        order.indexInList = i % kIngredientTemplates;
        queue->DeliverOrder(order);
        session.Step();  // one a frame, as a check after a long absence spreads them
    }
    runner.Run("advance " + std::to_string(kSettleSeconds));
    return true;
}

void PauseWithBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    app::Session session(bench::FreshOptions("boxes-pause"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!Boot(session, runner, count, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::World& world = session.GetWorld();
    double totalMs = 0.0;
    unsigned long writes = 0;
    for (auto _ : state) {
        const unsigned long before = engine::AtomicWritesDone();
        const Clock::time_point start = Clock::now();
        world.SendAppPause(true);
        totalMs += Ms(start);
        writes += engine::AtomicWritesDone() - before;
        world.SendAppPause(false);
        session.Step();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pause_ms"] = totalMs / n;
    state.counters["writes"] = static_cast<double>(writes) / n;
}
BENCHMARK(PauseWithBoxes)->Arg(0)->Arg(30)->ArgName("boxes")->Iterations(20)->Unit(benchmark::kMillisecond);

void RestoreBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    app::Session session(bench::FreshOptions("boxes-restore"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!Boot(session, runner, count, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::World& world = session.GetWorld();
    world.SendAppPause(true);  // every pose into the file
    world.SendAppPause(false);
    const game::BoxSaveLoad* store =
        game::FromScene(&game::SceneRegistry::boxComponents, &game::SimulationBoxComponents::boxSaveLoad);
    if (!store) {
        state.SkipWithError("no box store in the scene");
        return;
    }
    // The delivered boxes go; a second store of the same file brings them back, as a start does.
    for (game::ProductBox* box : Boxes(world)) engine::Destroy(&box->GetGameObject());
    session.Step();
    double totalMs = 0.0;
    size_t restored = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::GameObject* object = nullptr;
        {
            engine::CreationBatch batch;
            object = engine::CreateObject("RestoringStore");
            auto* again = object->AddComponent<game::BoxSaveLoad>();
            again->savingObjectName = store->savingObjectName;
        }
        session.Step();
        totalMs += Ms(start);
        state.PauseTiming();
        std::vector<game::ProductBox*> boxes = Boxes(world);
        restored = boxes.size();
        for (game::ProductBox* box : boxes) engine::Destroy(&box->GetGameObject());
        engine::Destroy(object);
        session.Step();
        state.ResumeTiming();
    }
    state.counters["restore_ms"] = totalMs / static_cast<double>(state.iterations());
    state.counters["restored"] = static_cast<double>(restored);
}
BENCHMARK(RestoreBoxes)->Arg(0)->Arg(30)->ArgName("boxes")->Iterations(20)->Unit(benchmark::kMillisecond);

void RestingBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    app::Session session(bench::FreshOptions("boxes-resting"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!Boot(session, runner, count, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::World& world = session.GetWorld();
    bench::StepClock physics;
    world.AddSystem(std::make_unique<bench::StepStart>(physics, engine::PhysicsWorld::kOrder));
    world.AddSystem(std::make_unique<bench::StepEnd>(physics, engine::PhysicsWorld::kOrder));
    double total = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        session.Step();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["physics_us"] = physics.seconds / frames * 1e6;
    state.counters["frame_us"] = total / frames * 1e6;
    int resting = 0;
    for (game::ProductBox* box : Boxes(world)) {
        const engine::Rigidbody* body = box->GetComponent<engine::Rigidbody>();
        resting += body && body->IsSleeping() ? 1 : 0;
    }
    state.counters["resting"] = resting;
}
BENCHMARK(RestingBoxes)->Arg(0)->Arg(30)->ArgName("boxes")->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
