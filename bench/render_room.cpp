// A window frame of the real game in a room view: the dining room seen from the entrance, with the
// top bar and the controls showing, at 1280x720 in an offscreen window under the software GL.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/release/bench/bench_render_room
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 build/release/bench/bench_render_room
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)
//
// Each iteration is one whole window frame (events, the game's frame with its render phase, a wait
// for the GL to finish, the swap), so the time is the real cost of a frame. Counters:
//   ms_per_frame      wall time of a frame (the benchmark's own time column is the same)
//   cpu_ms_per_frame  CPU time of the whole process per frame, the rasteriser's threads included
//   draw_calls        the renderer's draw calls in the last frame (scene, sky, outlines, UI)
//   ui_vertices       vertices of the UI's draw list in the last frame
//   ui_rebuilds       UI canvases re-tessellated per frame (0 for a still screen once warm)
// ui:0 leaves the UI undrawn, so the difference between the two runs is what the overlay costs.
// Repetitions add a "min" row: other work on the machine only ever makes a frame slower.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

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

std::string FreshDir() {
    const auto dir = std::filesystem::temp_directory_path() / "trattoria-bench-room";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void RoomView(benchmark::State& state) {
    const bool drawUi = state.range(0) != 0;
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
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (auto _ : state) {
            session.Step();
            renderer->WaitForGpu();
            rebuilds += ui.LastFrame().canvasesRebuilt;
        }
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
        state.SetLabel(drawUi ? "dining room, UI drawn" : "dining room, no UI");
        session.Quit();
    }
}
BENCHMARK(RoomView)
    ->ArgName("ui")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace

BENCHMARK_MAIN();
