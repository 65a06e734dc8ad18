// Star and energy flights in the booted game, and one preference flush.
//
//   bench_star_energy_frame --benchmark_counters_tabular=true
//
// StarFlight: 8 stars from the dining room to the top bar (no level passed), frame by frame until
//   the last lands. EnergyFlight: a gain of 5 with its icons, until the last icon lands. Counters:
//     allocs_per_frame   heap allocations of the game thread per frame of the flight, the frame
//                        that starts it excluded (alloc_count.h; goal 0)
//     baseline_allocs    the same over as many frames with nothing flying, for comparison
//     alloc_frames       frames of the flight that allocated at all (the landings that write the
//                        preference store hand it a fresh text to save)
//     frames             frames the flight took
// PrefsFlush: one change and FlushNow of the game's store after boot (a whole-file atomic write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/alloc_count.h"
#include "economy/energy_manager.h"
#include "economy/star_manager.h"
#include "engine/storage/prefs.h"
#include "frame/registries.h"
#include "game_bench.h"
#include "script_runner.h"
#include "session.h"

namespace {

struct Flight {
    uint64_t allocations = 0;
    int allocatingFrames = 0;
    int frames = 0;
};

// Steps until `done` holds (at most 20 s), counting allocations frame by frame.
template <typename Done>
Flight Fly(app::Session& session, Done done) {
    Flight f;
    while (!done() && f.frames < 20 * 60) {
        const uint64_t before = bench::Allocations();
        session.Step();
        const uint64_t used = bench::Allocations() - before;
        f.allocations += used;
        f.allocatingFrames += used > 0 ? 1 : 0;
        ++f.frames;
    }
    return f;
}

uint64_t Baseline(app::Session& session, int frames) {
    const uint64_t before = bench::Allocations();
    for (int i = 0; i < frames; ++i) session.Step();
    return bench::Allocations() - before;
}

void Report(benchmark::State& state, const Flight& f, uint64_t baseline) {
    const double frames = f.frames > 0 ? static_cast<double>(f.frames) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(f.allocations) / frames;
    state.counters["baseline_allocs"] = static_cast<double>(baseline) / frames;
    state.counters["alloc_frames"] = f.allocatingFrames;
    state.counters["frames"] = f.frames;
}

void StarFlight(benchmark::State& state) {
    app::Session session(bench::FreshOptions("stars"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!session.Start(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    runner.Run("advance 8");
    game::StarManager* stars = game::FromGame(&game::GameRegistry::starManager);
    Flight flight;
    for (auto _ : state) {
        stars->IncreaseExp(8, {0.0f, 1.2f, 3.0f});
        flight = Fly(session, [stars] { return stars->StarsInFlight() == 0; });
    }
    Report(state, flight, Baseline(session, flight.frames));
}
BENCHMARK(StarFlight)->Unit(benchmark::kMillisecond)->Iterations(1);

void EnergyFlight(benchmark::State& state) {
    app::Session session(bench::FreshOptions("energy"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!session.Start(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    runner.Run("advance 8");
    game::EnergyManager* energy = game::FromGame(&game::GameRegistry::energyManager);
    Flight flight;
    for (auto _ : state) {
        energy->ChangeEnergyWithUI(5, {960.0f, 540.0f, 0.0f});
        flight = Fly(session, [energy] { return energy->IconsInFlight() == 0; });
    }
    Report(state, flight, Baseline(session, flight.frames));
}
BENCHMARK(EnergyFlight)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrefsFlush(benchmark::State& state) {
    app::Session session(bench::FreshOptions("flush"), nullptr);
    app::ScriptRunner runner(session);
    std::string why;
    if (!session.Start(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    runner.Run("advance 8");
    int value = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt("Energy", ++value);
        engine::Prefs::FlushNow();
    }
    state.counters["keys"] = static_cast<double>(engine::Prefs::Keys().size());
}
BENCHMARK(PrefsFlush)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
