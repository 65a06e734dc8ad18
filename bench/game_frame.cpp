// The game scene frame by frame.
//
//   bench_game_frame --benchmark_counters_tabular=true
//   SDL_VIDEODRIVER=offscreen bench_game_frame --benchmark_filter=Render
//
// LogicWalking: one headless frame of the restaurant with the player walking (the joystick held),
//   the game logic alone (no window, no renderer).
// RenderWalking: the same frame in an offscreen 1280x720 window under the software GL; counters
//   give the renderer's draw calls and triangles.
// BootToGameScene: from an empty data directory to the first frame of the restaurant, with the
//   timed half of the loading bar skipped (it only waits), in milliseconds of wall time; with the
//   bake of the restaurant's navigation mesh on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/nav/navigation.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_test_driver.h"
#include "frame/boot_game.h"
#include "scene/scenes.h"
#include "script_runner.h"
#include "session.h"

namespace {

std::string FreshDir(const char* tag) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string("trattoria-bench-") + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

app::Options Options(const char* tag) {
    app::Options o;
    o.headless = true;
    o.dataDir = FreshDir(tag);
    o.script = "-";
    o.seed = 1;
    return o;
}

// Boots into the restaurant and puts a finger on the joystick, pushed forward.
void WalkIn(app::Session& session, app::ScriptRunner& runner) {
    runner.Run("advance 6");
    engine::UITestDriver driver(session.GetWorld());
    driver.PressAt({360, 300}, 2);
    driver.DragTo({360, 301}, 2);
}

void LogicWalking(benchmark::State& state) {
    app::Session session(Options("logic"), nullptr);
    std::string error;
    if (!session.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::ScriptRunner runner(session);
    WalkIn(session, runner);
    for (auto _ : state) session.Step();
}
BENCHMARK(LogicWalking)->Unit(benchmark::kMicrosecond);

void RenderWalking(benchmark::State& state) {
    std::string error;
    auto window = engine::Window::Open({1280, 720, false, false, "Trattoria"}, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        app::Options o = Options("render");
        o.headless = false;
        app::Session session(o, window.get());
        if (!session.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::ScriptRunner runner(session);
        WalkIn(session, runner);
        engine::Renderer* renderer = engine::Renderer::Of(session.GetWorld());
        for (auto _ : state) {
            session.Step();
            if (renderer) renderer->WaitForGpu();
        }
        if (renderer) {
            state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
            state.counters["triangles"] = static_cast<double>(renderer->LastFrame().triangles);
        }
    }
}
BENCHMARK(RenderWalking)->Unit(benchmark::kMillisecond);

void BootToGameScene(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app::Session session(Options("boot"), nullptr);
        std::string error;
        if (!session.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The timed half of the bar only waits: give it one long frame instead of 300.
        if (auto* boot = session.GetWorld().FindComponent<game::BootGame>()) boot->timeout = 0.0f;
        int frames = 0;
        while (session.GetWorld().ActiveScene().BuildIndex() != game::kGameSceneIndex && frames < 600) {
            session.Step();
            ++frames;
        }
        session.Step();  // the first frame of the restaurant
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["ms_to_first_game_frame"] = ms;
        state.counters["load_frames"] = frames;
        if (const engine::NavigationSystem* nav = engine::NavigationSystem::Find(session.GetWorld())) {
            state.counters["navmesh_bake_ms"] = nav->LastBakeMilliseconds();
        }
        session.Quit();
    }
}
BENCHMARK(BootToGameScene)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
