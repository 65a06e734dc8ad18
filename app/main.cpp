// trattoria: the game. In a window by default; --headless runs the same game without window or
// sound device at a fixed 1/60 s per frame (tests, benchmarks, scripted play).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/window.h"
#include "engine/storage/format.h"
#include "options.h"
#include "scene/catalogues.h"
#include "script_file.h"
#include "script_runner.h"
#include "session.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitStartupError = 2;
// A real frame longer than this (a stall, a drag of the window) counts as this long.
constexpr float kLongestRealFrame = 0.1f;

// `text` is the script file's contents, read before the game started; empty for standard input.
int RunScript(app::Session& session, const app::Options& options, const std::string& text) {
    app::ScriptRunner runner(session,
                             [&session](const std::string& path) { return session.Screenshot(path); });
    const int status =
        options.script == "-" ? runner.RunConversation(stdin, stdout) : runner.RunText(options.script, text);
    if (session.Running()) session.Quit();
    return status;
}

int RunFixedFrames(app::Session& session, int64_t frames, const std::string& screenshot) {
    for (int64_t i = 0; i < frames && session.Running(); ++i) session.Step();
    int status = kExitOk;
    if (!screenshot.empty()) {
        const std::string problem = session.Screenshot(screenshot);
        if (!problem.empty()) {
            std::fprintf(stderr, "trattoria: %s\n", problem.c_str());
            status = kExitStartupError;
        }
    }
    session.Quit();
    return status;
}

// Plays in the window on the real clock until it is closed.
int RunWindow(app::Session& session) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (session.Running() && !session.CloseRequested()) {
        const auto now = Clock::now();
        const float seconds = std::min(kLongestRealFrame, std::chrono::duration<float>(now - last).count());
        last = now;
        session.Step(seconds);
        // vsync paces the frames; without it keep to the game's target frame rate.
        const int target = engine::Time::TargetFrameRate();
        if (target > 0) {
            const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / target));
            if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    session.Quit();
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<app::Options> parsed = app::ParseOptions(argc, argv, &error);
    if (!parsed) {
        std::fprintf(stderr, "trattoria: %s\n%s", error.c_str(), app::UsageText().c_str());
        return kExitStartupError;
    }
    const app::Options& options = *parsed;
    if (options.showHelp) {
        std::fputs(app::UsageText().c_str(), stdout);
        return kExitOk;
    }
    if (std::getenv("TRATTORIA_QUIET")) engine::Log::SetEchoLevel(engine::LogLevel::Warning);

    engine::Random::Seed(options.seed ? *options.seed : static_cast<uint64_t>(std::time(nullptr)));
    if (!options.clock.empty()) {
        engine::DateTime clock;
        if (!engine::WallClock::ParseIso(options.clock, clock)) {
            std::fprintf(stderr, "trattoria: --clock needs YYYY-MM-DDTHH:MM:SS, not '%s'\n",
                         options.clock.c_str());
            return kExitStartupError;
        }
        engine::WallClock::Override(clock);
    }

    // A damaged catalogue would ship wrong dishes or prices: refuse to start, headless or not.
    if (!game::scene::LoadCatalogues(&error)) {
        std::fprintf(stderr, "trattoria: the catalogue cannot be used: %s\n", error.c_str());
        return kExitStartupError;
    }

    // A script that cannot be read stops the run before the game starts on the data directory.
    std::string scriptText;
    if (!options.script.empty() && options.script != "-") {
        std::optional<std::string> text = app::ReadScriptFile(options.script, &error);
        if (!text) {
            std::fprintf(stderr, "trattoria: %s\n", error.c_str());
            return kExitStartupError;
        }
        scriptText = std::move(*text);
    }

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        engine::Window::Options w;
        w.width = options.width;
        w.height = options.height;
        w.fullscreen = options.fullscreen;
        // A screenshot must be the same picture on every run: no waiting on the display.
        w.vsync = options.screenshot.empty();
        window = engine::Window::Open(w, &error);
        if (!window) {
            std::fprintf(stderr,
                         "trattoria: cannot open the window: %s (use --headless to play without one)\n",
                         error.c_str());
            return kExitStartupError;
        }
    }

    app::Session session(options, window.get());
    if (!session.Start(&error)) {
        std::fprintf(stderr, "trattoria: %s\n", error.c_str());
        return kExitStartupError;
    }
    if (!options.script.empty()) return RunScript(session, options, scriptText);
    if (options.frames) return RunFixedFrames(session, *options.frames, options.screenshot);
    return RunWindow(session);
}
