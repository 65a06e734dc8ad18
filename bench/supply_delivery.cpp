// A hundred supply orders falling due at once (a player back after a long time away).
//
//   bench_supply_delivery --benchmark_counters_tabular=true
//
// Deliver100: one delivery check (OrderManager::CheckOnce) that finds 100 due orders and makes
//   their 100 boxes at the sidewalk's delivery point. The boxes are removed between iterations.
//   Counters: boxes (made by the check, 100).
// Settle100: the physics fixed steps of the frames after such a check, while the 100 boxes drop
//   onto the sidewalk and one another: 3 s of play. Counters:
//     physics_us     the physics system's fixed steps, microseconds per frame
//     physics_share  physics_us over the whole frame
//     resting        boxes whose bodies sleep at the end (of 100)
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/format.h"
#include "frame/registries.h"
#include "game_bench.h"
#include "script_runner.h"
#include "session.h"
#include "supplies/order_item.h"
#include "supplies/order_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOrders = 100;
constexpr int kSettleFrames = 3 * 60;

game::OrderManager* Queue() {
    return game::FromScene(&game::SceneRegistry::orderComponents, &game::OrderComponents::orderManager);
}

// 100 orders of the first item, all due a minute ago.
void QueueDueOrders(game::OrderManager& queue) {
    const engine::DateTime due = engine::WallClock::Now().AddSeconds(-60.0);
    const game::OrderManager::OrderItemTemplate& item = queue.orderItems.front();
    for (int i = 0; i < kOrders; ++i) queue.orders.push_back({item.data->itemName, 1, due, false, 0});
}

void RemoveBoxes(app::Session& session) {
    for (game::OrderItem* box : session.GetWorld().FindComponents<game::OrderItem>(false))
        engine::Destroy(&box->GetGameObject());
    session.Step();
}

bool Boot(app::Session& session, app::ScriptRunner& runner, std::string* why) {
    engine::WallClock::Override(engine::DateTime{2026, 1, 5, 10, 0, 0});
    if (!session.Start(why)) return false;
    runner.Run("advance 7");
    if (!Queue() || Queue()->orderItems.empty()) {
        *why = "no supply queue with box templates in the scene";
        return false;
    }
    return true;
}

void Deliver100(benchmark::State& state) {
    app::Session session(bench::FreshOptions("deliver"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!Boot(session, runner, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    game::OrderManager& queue = *Queue();
    size_t boxes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QueueDueOrders(queue);
        state.ResumeTiming();
        queue.CheckOnce();
        state.PauseTiming();
        boxes = session.GetWorld().FindComponents<game::OrderItem>(false).size();
        queue.orders.clear();
        RemoveBoxes(session);
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(boxes);
}
BENCHMARK(Deliver100)->Unit(benchmark::kMicrosecond)->Iterations(20);

void Settle100(benchmark::State& state) {
    app::Session session(bench::FreshOptions("settle"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!Boot(session, runner, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    bench::StepClock physics;
    engine::World& world = session.GetWorld();
    world.AddSystem(std::make_unique<bench::StepStart>(physics, engine::PhysicsWorld::kOrder));
    world.AddSystem(std::make_unique<bench::StepEnd>(physics, engine::PhysicsWorld::kOrder));
    QueueDueOrders(*Queue());
    Queue()->CheckOnce();
    physics.seconds = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        session.Step();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["physics_us"] = physics.seconds / frames * 1e6;
    state.counters["physics_share"] = total > 0.0 ? physics.seconds / total : 0.0;
    int resting = 0;
    for (game::OrderItem* box : world.FindComponents<game::OrderItem>(false)) {
        const engine::Rigidbody* body = box->GetGameObject().GetComponent<engine::Rigidbody>();
        resting += body && body->IsSleeping() ? 1 : 0;
    }
    state.counters["resting"] = resting;
}
BENCHMARK(Settle100)->Unit(benchmark::kMicrosecond)->Iterations(kSettleFrames);

}  // namespace

BENCHMARK_MAIN();
