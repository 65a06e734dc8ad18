// The kitchen at full work: all six pots and pans cooking and a plate being made up.
//
//   bench_kitchen_frame --benchmark_counters_tabular=true
//
// KitchenCooking: one headless frame of the game logic. Before measuring, the stove extension is
//   bought and every pan brought into use, raw pasta and meat are sent into all six, every stove is
//   switched on, and a cooked pasta flies onto the kitchen plate followed by tomato sauce. The
//   measured frames cover the next 4.5 s, while all six still cook (pasta 6 s, meat 8 s). Counters:
//     us_per_frame      the whole frame, microseconds
//     allocs_per_frame  heap allocations of the game thread per measured frame, counted at the
//                       allocator (alloc_count.h; goal: 0)
//     cooking           pans cooking at the end (6)
// KitchenIdle: the same restaurant with the kitchen untouched, for comparison.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench/alloc_count.h"
#include "engine/core/world.h"
#include "frame/registries.h"
#include "game_bench.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/pan.h"
#include "kitchen/raw_food_area.h"
#include "kitchen/raw_food_to_pan.h"
#include "kitchen/sauce_area.h"
#include "kitchen/sauce_to_plate.h"
#include "kitchen/stove_button.h"
#include "script_runner.h"
#include "session.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMeasuredFrames = 270;  // 4.5 s: every pan still cooks at the end

app::Options Options(const char* tag) {
    app::Options o = bench::FreshOptions(tag);
    // The stove extension is bought, so its two pans can come into use.
    std::FILE* prefs = std::fopen((std::filesystem::path(o.dataDir) / "prefs.json").c_str(), "w");
    std::fputs(R"({"StoveExtension":{"int":1}})", prefs);
    std::fclose(prefs);
    return o;
}

std::array<game::Pan*, 6> Pans(const game::KitchenComponents& k) {
    return {k.stewpot1.Get(), k.stewpot2.Get(), k.stewpot3.Get(), k.pan1.Get(), k.pan2.Get(), k.pan3.Get()};
}

// Fills and lights every pan and starts a plate; false (with the reason) when the kitchen is missing.
bool StartCooking(app::ScriptRunner& runner, std::string* why) {
    game::KitchenComponents* k = game::FromScene(&game::SceneRegistry::kitchenComponents);
    if (!k || !k->rawPastaArea || !k->rawMeatArea || !k->kitchenPlate) {
        *why = "no cooking side in the scene";
        return false;
    }
    for (game::Pan* pan : Pans(*k)) {
        if (pan) pan->Activate();
    }
    for (game::RawFoodArea* area : {k->rawPastaArea.Get(), k->rawMeatArea.Get()}) {
        while (area->NewFoodAddable()) area->AddRawFood();
        auto* toPan = area->rawFoodToPan->GetComponent<game::RawFoodToPan>();
        for (int i = 0; i < 3; ++i) toPan->SendRawFoodToPan();
    }
    for (int i = 0; i < 3; ++i) k->cookedPastaArea->AddCookedFood();
    runner.Run("advance 1");
    for (game::Pan* pan : Pans(*k)) {
        if (pan && pan->IsFilled()) pan->StoveButton()->Interact();
    }
    game::KitchenPlate* plate = k->kitchenPlate.Get();
    for (const auto& base : plate->cookedFoods) {
        if (base && base->CookedFoodArea() == k->cookedPastaArea.Get()) {
            base->AddFoodToPlate();
        }
    }
    runner.Run("frames 70");  // the pasta lands
    for (const auto& topping : plate->sauces) {
        if (topping && topping->SauceArea() == k->tomatoSauceArea.Get()) topping->AddSauceToPlate();
    }
    runner.Run("frames 2");
    return true;
}

void Measure(benchmark::State& state, app::Session& session) {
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
    state.counters["us_per_frame"] = total / frames * 1e6;
}

void KitchenCooking(benchmark::State& state) {
    app::Session session(Options("kitchen"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!session.Start(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    runner.Run("advance 8");
    if (!StartCooking(runner, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    Measure(state, session);
    int cooking = 0;
    if (const game::KitchenComponents* k = game::FromScene(&game::SceneRegistry::kitchenComponents)) {
        for (const game::Pan* pan : Pans(*k)) cooking += pan && pan->IsCooking() ? 1 : 0;
    }
    state.counters["cooking"] = cooking;
}
BENCHMARK(KitchenCooking)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void KitchenIdle(benchmark::State& state) {
    app::Session session(Options("kitchen-idle"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!session.Start(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    runner.Run("advance 9.2");
    Measure(state, session);
}
BENCHMARK(KitchenIdle)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace

BENCHMARK_MAIN();
