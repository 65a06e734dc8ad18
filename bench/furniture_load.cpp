// The start of the restaurant with placed furniture saved: what re-creating the pieces costs and
// how many navigation bakes they ask for.
//
//   bench_furniture_load --benchmark_counters_tabular=true
//
// Start/N: "FurnitureSave.json" holds N pieces (tables and wall pieces in turn). Timed: the frame
// that makes the restaurant the active scene (every component starts, the furniture file is read,
// the N pieces are re-created and tables seat their saved customers) and the two after it; N = 0 is
// the same start without furniture. Counters: pieces re-created, rebakeRequests (the goal is 1
// whatever N is, 0 without furniture: never one per piece), bakeMs (the navigation mesh's last
// bake, the price of that one request).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/storage/files.h"
#include "furnishing/furniture.h"
#include "furnishing/furnitures_save_load.h"
#include "game_bench.h"
#include "session.h"

namespace {

using Types = game::Furnitures::FurnitureTypes;
constexpr int kFramesTimed = 3;
constexpr int kBootFramesCap = 1200;  // the boot scene's bar takes 5 s (300 frames)

std::string SavedPieces(int count) {
    std::vector<game::FurnituresSaveLoad::SavedData> records;
    for (int i = 0; i < count; ++i) {
        game::FurnituresSaveLoad::SavedData r;
        const float step = static_cast<float>(i / 2);
        if (i % 2 == 0) {
            r.type = static_cast<int>(Types::Table1) + (i / 2) % 5;
            r.position = {-7.0f + 2.2f * static_cast<float>((i / 2) % 7), 0.0f, 2.5f + 2.3f * step / 7.0f};
        } else {
            r.type = static_cast<int>(Types::CurtainGold) + (i / 2) % 6;
            r.position = {-8.95f, 1.9f, 0.8f + 0.6f * step};
            r.eulerAngles = {0.0f, 270.0f, 0.0f};
        }
        records.push_back(r);
    }
    return game::FurnituresSaveLoad::ToText(records);
}

// Counts the requests on their way to the scene's own hook.
struct CountingHook {
    int* requests;
    std::function<void()> scene;
    void operator()() const {
        ++*requests;
        if (scene) scene();
    }
};

void Start(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    int pieces = 0, requests = 0;
    double bakeMs = 0.0;
    for (auto _ : state) {
        const app::Options o = bench::FreshOptions("furniture-load");
        if (!engine::AtomicWriteFile(engine::PathJoin(o.dataDir, game::FurnituresSaveLoad::kFileName),
                                     SavedPieces(count))) {
            state.SkipWithError("the furniture file could not be written");
            return;
        }
        app::Session session(o, nullptr);
        std::string error;
        if (!session.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::World& world = session.GetWorld();
        requests = 0;
        auto& hook = game::FurnituresSaveLoad::requestNavigationRebake;
        double seconds = 0.0;
        int timed = 0;
        for (int i = 0; i < kBootFramesCap && timed < kFramesTimed; ++i) {
            // The scene sets the hook while it builds (one step a frame): wrap it once it is there.
            if (hook && !hook.target<CountingHook>()) hook = CountingHook{&requests, hook};
            const bool before = world.ActiveScene().BuildIndex() == 1;
            const auto started = std::chrono::steady_clock::now();
            session.Step();
            const double frame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // The frame that makes the restaurant the active scene starts its components: timed
            // with the ones after it.
            if (before || world.ActiveScene().BuildIndex() == 1) {
                seconds += frame;
                ++timed;
            }
        }
        state.SetIterationTime(seconds);
        if (const CountingHook* counting = hook.target<CountingHook>()) hook = counting->scene;
        pieces = static_cast<int>(world.FindComponents<game::Furniture>().size());
        const engine::NavigationSystem* nav = engine::NavigationSystem::Find(world);
        bakeMs = nav ? nav->LastBakeMilliseconds() : 0.0;
        session.Quit();
    }
    state.counters["pieces"] = pieces;
    state.counters["rebakeRequests"] = requests;
    state.counters["bakeMs"] = bakeMs;
}

}  // namespace

BENCHMARK(Start)->Arg(0)->Arg(30)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
