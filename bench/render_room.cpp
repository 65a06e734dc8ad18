// A window frame of the real game in a room view: the dining room seen from the entrance, with the
// top bar and the controls showing, at 1280x720 in an offscreen window under the software GL.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/release/bench/bench_render_room
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/release/bench/bench_render_room
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)
//
// Each iteration is one whole window frame as the game runs it: events, the game's frame, and in
// its render phase first the wait for the previous frame to finish rasterising and its swap, then
// this frame handed to the GL. In steady state an iteration's time is the frame period a player
// sees (the raster of one frame runs alongside the next frame's logic). Counters:
//   ms_per_frame      wall time of a frame (the benchmark's own time column is the same)
//   cpu_ms_per_frame  CPU time of the whole process per frame, the rasteriser's threads included
//   draw_calls        the renderer's draw calls in the last frame (scene, sky, outlines, UI)
//   ui_vertices       vertices of the UI's draw list in the last frame
//   ui_rebuilds       UI canvases re-tessellated per frame (0 for a still screen once warm)
//   median_ms, p10_ms the median and tenth-percentile frame: a frame slowed by the machine moves
//                     the mean, not these
//   main_cpu_ms       CPU time of the game's own thread per frame (logic, UI, the GL's vertex
//                     work and triangle setup); the rasteriser's threads do the rest
//   wait_ms           time the render phase waited for the previous frame's raster to finish
//                     (what the rasteriser takes beyond the game thread's own work)
//   hand_overs        flushes a frame handing the rasteriser a chunk of it early (0 while the
//                     rasteriser keeps up with the game thread)
//   occluders, occluded  boxes drawn into the occlusion picture, renderers it left out
//   fragments         the opaque pass's fragments rasterised (interpolated, depth-tested) in one
//                     more frame after the timing; fragments_passed those that passed the depth
//                     test (1280x720 is 0.92 million pixels); ui_fragments the overlay's
// ui:0 leaves the UI undrawn, so the difference between the two runs is what the overlay costs.
// RoomViewOcclusion alternates frames with occlusion culling on and off in one run, so a machine
// whose speed drifts slows both alike: on_ms and off_ms are their medians.
// Repetitions add a "min" row: other work on the machine only ever makes a frame slower.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_system.h"
#include "script_runner.h"
#include "session.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Seconds from boot to a settled restaurant: the loading bar, the load, the first tweens.
constexpr const char* kSettle = "advance 6";
// Frames drawn before timing, so uploads, targets and the UI's kept geometry are warm.
constexpr int kWarmFrames = 30;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile10(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 10];
}

std::string FreshDir() {
    const auto dir = std::filesystem::temp_directory_path() / "trattoria-bench-room";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// mode 0: the UI undrawn; 1: drawn; 2: drawn, occlusion culling on and off in turn.
void RoomView(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const bool drawUi = mode != 0;
    const bool alternate = mode == 2;
    std::string error;
    auto window = engine::Window::Open({kWidth, kHeight, false, false, "Trattoria"}, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        app::Options o;
        o.dataDir = FreshDir();
        o.script = "-";
        o.seed = 1;
        app::Session session(o, window.get());
        if (!session.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::ScriptRunner runner(session);
        runner.Run(kSettle);
        engine::World& world = session.GetWorld();
        engine::Renderer* renderer = engine::Renderer::Of(world);
        if (renderer == nullptr) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        engine::UIDrawSystem& ui = engine::UIDrawSystem::Of(world);
        ui.SetDrawing(drawUi);
        for (int i = 0; i < kWarmFrames; ++i) session.Step();
        renderer->WaitForGpu();

        long long rebuilds = 0;
        std::vector<double> frameMs, onMs, offMs;
        frameMs.reserve(1 << 14);
        double mainCpu = 0.0, waitMs = 0.0, handOvers = 0.0;
        using Clock = std::chrono::steady_clock;
        auto ms = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        bool occlusion = true;
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = Clock::now();
        for (auto _ : state) {
            if (alternate) renderer->SetOcclusion(occlusion = !occlusion);
            const auto t0 = Clock::now();
            const double c0 = ThreadCpuSeconds();
            session.Step();
            mainCpu += ThreadCpuSeconds() - c0;
            waitMs += renderer->LastFrame().presentWaitMs;
            handOvers += renderer->LastFrame().handOvers;
            frameMs.push_back(ms(t0, Clock::now()));
            if (alternate) (occlusion ? onMs : offMs).push_back(frameMs.back());
            rebuilds += ui.LastFrame().canvasesRebuilt;
        }
        renderer->SetOcclusion(true);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const auto frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
        state.counters["ms_per_frame"] = wall * 1e3 / frames;
        state.counters["cpu_ms_per_frame"] = cpu * 1e3 / frames;
        state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
        state.counters["triangles"] = static_cast<double>(renderer->LastFrame().triangles);
        state.counters["ui_vertices"] = ui.LastFrame().vertices;
        state.counters["ui_rebuilds"] = static_cast<double>(rebuilds) / frames;
        state.counters["median_ms"] = Median(frameMs);
        state.counters["p10_ms"] = Percentile10(frameMs);
        state.counters["main_cpu_ms"] = mainCpu * 1e3 / frames;
        state.counters["wait_ms"] = waitMs / frames;
        state.counters["hand_overs"] = handOvers / frames;
        state.counters["occluders"] = renderer->LastFrame().occluders;
        state.counters["occluded"] = renderer->LastFrame().occluded;
        // One more frame, untimed, with the fill counted: the same on any machine.
        renderer->SetCountFragments(true);
        session.Step();
        renderer->SetCountFragments(false);
        state.counters["fragments"] = static_cast<double>(renderer->LastFrame().opaqueFragments);
        state.counters["fragments_passed"] = static_cast<double>(renderer->LastFrame().opaqueFragmentsPassed);
        state.counters["ui_fragments"] = static_cast<double>(renderer->LastFrame().uiFragments);
        if (alternate) {
            state.counters["on_ms"] = Median(onMs);
            state.counters["off_ms"] = Median(offMs);
        }
        state.SetLabel(alternate ? "dining room, UI drawn, occlusion on/off"
                                 : (drawUi ? "dining room, UI drawn" : "dining room, no UI"));
        session.Quit();
    }
}
BENCHMARK(RoomView)
    ->ArgName("ui")
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace

BENCHMARK_MAIN();
