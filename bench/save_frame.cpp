// What saving costs a frame, and what a pause costs.
//
//   bench_save_frame --benchmark_counters_tabular=true
//
// PlayedDay/at_once:0: the first day headless from boot to the day's end, the sign opened (which
//   flushes the preference store twice in one frame) and 125 s of play; counters give the worst
//   frame of the day, the worst of the frames that open the sign (sign_ms), the mean frame, the
//   frames over 1 ms and the atomic writes made. A frame's time is the span between two frame
//   ends, so a write at one frame's end counts in the frame it stalls. Other processes on the
//   machine show up in worst_ms as lone spikes; SAVE_FRAME_VERBOSE=1 lists the slow frames with
//   the writes made so far, to tell the two apart.
// PlayedDay/at_once:1: the same day with every flush written at once on the game thread, as before
//   writes were coalesced and moved off it.
// PauseWithRecords: one app pause with 100 boxes in a record-list file (each re-saves its record);
//   milliseconds of the pause and the atomic writes it made, with the at-once writer as before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/deferred_writes.h"
#include "engine/storage/files.h"
#include "frame/save_load.h"
#include "script_runner.h"
#include "session.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string FreshDir(const char* tag) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string("trattoria-bench-save-") + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Frame ends seen by the world's frame-end hook (the game thread only).
struct FrameClock {
    static inline std::vector<double> frameMs;
    static inline Clock::time_point last;
    static inline bool running = false;
    static inline std::vector<unsigned long> writesAt;
    static void OnFrameEnd(bool mustFinish) {
        if (mustFinish) return;
        const Clock::time_point now = Clock::now();
        if (running) {
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            writesAt.push_back(engine::AtomicWritesDone());
        }
        last = now;
    }
};

void PlayedDay(benchmark::State& state) {
    const bool atOnce = state.range(0) != 0;
    engine::World::AddFrameEndHook(&FrameClock::OnFrameEnd);
    for (auto _ : state) {
        app::Options o;
        o.headless = true;
        o.dataDir = FreshDir(atOnce ? "day-at-once" : "day");
        o.script = "-";
        o.seed = 1;
        // The sign is usable from the start, as the onboarding would make it.
        engine::AtomicWriteFile(o.dataDir + "/prefs.json", R"({"OpenCloseBoardActiveStatus":{"int":1}})");
        app::Session session(o, nullptr);
        std::string error;
        if (!session.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::DeferredWrites::SetWriteAtOnce(atOnce);
        app::ScriptRunner runner(session);
        runner.Run("advance 6");
        const unsigned long writesBefore = engine::AtomicWritesDone();
        FrameClock::frameMs.clear();
        FrameClock::running = true;
        FrameClock::last = Clock::now();
        size_t signFrom = 0, signTo = 0;  // the frames of opening the sign
        for (const char* line : {"goto OpenCloseBoard", "look OpenCloseBoard", "press interact",
                                 "release interact", "advance 0.1", "advance 125"}) {
            if (std::string_view(line) == "press interact") signFrom = FrameClock::frameMs.size();
            if (runner.Run(line).outcome != app::ScriptRunner::Outcome::Ok) {
                state.SkipWithError(line);
                FrameClock::running = false;
                return;
            }
            if (std::string_view(line) == "advance 0.1") signTo = FrameClock::frameMs.size();
        }
        FrameClock::running = false;
        const std::vector<double>& ms = FrameClock::frameMs;
        if (std::getenv("SAVE_FRAME_VERBOSE")) {
            for (size_t i = 0; i < ms.size(); ++i) {
                if (ms[i] > 1.0 || (i > 0 && FrameClock::writesAt[i] != FrameClock::writesAt[i - 1]))
                    std::fprintf(stderr, "frame %zu: %.3f ms, writes so far %lu\n", i, ms[i],
                                 FrameClock::writesAt[i]);
            }
        }
        double total = 0.0;
        for (double m : ms) total += m;
        state.counters["frames"] = static_cast<double>(ms.size());
        state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
        state.counters["sign_ms"] = *std::max_element(ms.begin() + static_cast<std::ptrdiff_t>(signFrom),
                                                      ms.begin() + static_cast<std::ptrdiff_t>(signTo));
        state.counters["mean_ms"] = total / static_cast<double>(ms.size());
        state.counters["over_1ms"] =
            static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 1.0; }));
        state.counters["writes"] = static_cast<double>(engine::AtomicWritesDone() - writesBefore);
        session.Quit();
        engine::DeferredWrites::SetWriteAtOnce(false);
    }
}
BENCHMARK(PlayedDay)->Arg(0)->Arg(1)->ArgName("at_once")->Iterations(1)->Unit(benchmark::kMillisecond);

class BenchBox : public game::SaveableObject {
  public:
    int IndexInList() override { return 0; }
};

void PauseWithRecords(benchmark::State& state) {
    const bool atOnce = state.range(0) != 0;
    const std::string dir = FreshDir(atOnce ? "pause-at-once" : "pause");
    engine::DataDirectory::SetPathForTests(dir);
    engine::World world;
    game::SaveLoad* store = nullptr;
    {
        engine::CreationBatch batch;
        store = engine::CreateObject("Boxes")->AddComponent<game::SaveLoad>();
        store->savingObjectName = "Boxes";
        store->saveFilePath = store->DefaultFilePath();
    }
    std::vector<BenchBox*> boxes;
    for (int i = 0; i < 100; ++i) {
        BenchBox* box = engine::CreateObject("Box")->AddComponent<BenchBox>();
        box->saveLoad = store;
        box->Save();
        boxes.push_back(box);
    }
    world.Step(1.0f / 60.0f);
    engine::DeferredWrites::SetWriteAtOnce(atOnce);
    double totalMs = 0.0;
    unsigned long writes = 0;
    int pauses = 0;
    for (auto _ : state) {
        for (BenchBox* box : boxes) box->GetTransform().SetPosition({static_cast<float>(pauses), 0, 0});
        const unsigned long before = engine::AtomicWritesDone();
        const Clock::time_point start = Clock::now();
        world.SendAppPause(true);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        writes += engine::AtomicWritesDone() - before;
        world.SendAppPause(false);
        ++pauses;
    }
    engine::DeferredWrites::SetWriteAtOnce(false);
    state.counters["pause_ms"] = totalMs / pauses;
    state.counters["writes"] = static_cast<double>(writes) / pauses;
}
BENCHMARK(PauseWithRecords)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("at_once")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
