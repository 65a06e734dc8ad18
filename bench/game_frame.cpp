// The game scene frame by frame, and the start of the game.
//
//   bench_game_frame --benchmark_counters_tabular=true
//   SDL_VIDEODRIVER=offscreen bench_game_frame --benchmark_filter=Render
//
// Every frame benchmark plays an open day 1: it boots into the restaurant, hangs the open sign
// (the floor of a fresh day 1 is clean) and walks the player along a route through the dining
// room, into the kitchen and back, with the joystick, steering the stick towards the next point
// of the route every frame. Counters: moving_share is the share of frames in which the player
// walked (a player stuck on a wall would read near 0); allocs_per_frame counts heap allocations
// of the game thread at the allocator (alloc_count.h), physics and navigation included.
//
// LogicWalking: one headless frame, the game logic alone (no window, no renderer).
// LogicPeak: the same with 24 agents walking (20 customers' worth in the dining room, 4 staff in
//   the kitchen), each a DetourCrowd agent with a capsule collider, a new destination on arrival.
// RenderWalking: LogicWalking in an offscreen 1280x720 window under the software GL; counters give
//   the renderer's draw calls and triangles.
// BootToGameScene / BootToGameSceneWindow: a cold start, each run in a fresh process (the sound
//   cache and the font atlas are process-wide), frames paced at 60 a second as the window loop
//   paces them, the timed half of the loading bar included. ms_past_timed_phase is the time from
//   entering main to the first frame of the restaurant less the timed phase's 5 s;
//   ms_after_timed_phase is the time from the end of the timed phase to that frame, and
//   ms_to_first_boot_frame the time from entering main to the end of the boot scene's first frame
//   (window, renderer, fonts, the boot scene), split into ms_window_open (SDL's window and the GL
//   context), ms_session_start (data directory, world, renderer programs, sound device, the boot
//   scene's build) and the first frame itself; ms_first_restaurant_frame is the last frame's own
//   time. The data directory is made before the clock starts. Figures are the best of the runs.
//   After the timed phase the load takes six paced frames whatever it costs (its four build frames,
//   the activation, the first restaurant frame): about 100 ms of the figure at 60 frames a second.
//
// What still allocates in play: a preferences save builds its JSON text on the game thread (its
// write goes to the storage worker): about 70 allocations over a played day, in the frames that save.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/alloc_count.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "frame/boot_game.h"
#include "frame/registries.h"
#include "scene/restaurant_layout.h"
#include "scene/scenes.h"
#include "script_runner.h"
#include "session.h"

extern char** environ;

namespace {
using engine::Vector2;
using engine::Vector3;

// A day lasts 120 s of its clock; the frame benchmarks stay inside one open day.
constexpr int kMeasuredFrames = 6000;  // 100 s of play
constexpr int kDayFrames = 122 * 60;   // the day's clock runs 120 s once the sign is hung
constexpr int kEndTries = 90;          // seconds waited for the last customers to leave
constexpr int kPeakCustomers = 20;
constexpr int kPeakStaff = 4;
constexpr float kAgentSpeed = 1.6f;              // m/s, a customer's walk
constexpr float kWaypointReached = 0.5f;         // metres
constexpr float kStuckSeconds = 3.0f;            // a waypoint not reached in this long is skipped
constexpr float kMovedPerFrame = 0.01f;          // metres: a frame in which the player moved more walked
constexpr Vector2 kStickAnchor{360.0f, 300.0f};  // reference point where the stick finger lands
constexpr float kStickReach = 40.0f;             // reference units the finger is dragged
constexpr int kStickFinger = 2;

// From the entrance through the dining room, the kitchen door, along the kitchen and back.
constexpr std::array<Vector3, 9> kRoute = {{
    {0.0f, 0, 4.5f},
    {-1.2f, 0, 8.0f},
    {0.8f, 0, 9.3f},
    {0.8f, 0, 11.2f},
    {-3.0f, 0, 13.2f},
    {2.5f, 0, 13.0f},
    {0.8f, 0, 11.2f},
    {0.8f, 0, 9.3f},
    {1.5f, 0, 2.5f},
}};

std::string FreshDir(const char* tag) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("trattoria-bench-") + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

app::Options Options(const char* tag, bool headless) {
    app::Options o;
    o.headless = headless;
    o.dataDir = FreshDir(tag);
    o.script = "-";
    o.seed = 1;
    // The onboarding that makes the sign usable is not built yet; the first-day scenario does the same.
    engine::AtomicWriteFile(o.dataDir + "/prefs.json", R"({"OpenCloseBoardActiveStatus":{"int":1}})");
    return o;
}

engine::GameObject* Player() {
    game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    game::SimulationPlayerComponents* holder = scene ? scene->playerComponents.Get() : nullptr;
    return holder ? holder->player.Get() : nullptr;
}

// Boots into the restaurant and hangs the open sign; false with `why` when the day did not start.
bool OpenDay(app::ScriptRunner& runner, std::string& why) {
    for (const char* line :
         {"advance 6", "expect scene == 1", "goto OpenCloseBoard", "look OpenCloseBoard", "press interact",
          "release interact", "expect sign.open == true", "expect day.part == Started"}) {
        const app::ScriptRunner::Result r = runner.Run(line);
        if (r.outcome != app::ScriptRunner::Outcome::Ok) {
            why = std::string(line) + ": " + r.reason;
            return false;
        }
    }
    return true;
}

// Walks the player along kRoute with the joystick finger.
class RouteWalker {
  public:
    explicit RouteWalker(engine::World& world_) : world(world_) {
        engine::InputSystem::Of(world).PushPointer(
            {kStickFinger, engine::PointerPhase::Down, engine::Canvas::ReferenceToPixels(kStickAnchor)});
    }
    // Before each frame: the stick towards the next point, seen from the player's facing.
    void Steer() {
        engine::GameObject* player = Player();
        if (!player) return;
        const engine::Transform& t = player->GetTransform();
        const Vector3 here = t.Position();
        moved += (here - last).Horizontal().Length() > kMovedPerFrame ? 1 : 0;
        last = here;
        ++frames;
        Vector3 to = (kRoute[next] - here).Horizontal();
        sinceWaypoint += 1.0f / 60.0f;
        if (to.Length() < kWaypointReached || sinceWaypoint > kStuckSeconds) {
            skipped += to.Length() < kWaypointReached ? 0 : 1;
            next = (next + 1) % kRoute.size();
            sinceWaypoint = 0.0f;
            to = (kRoute[next] - here).Horizontal();
        }
        const Vector3 forward = t.Forward().Horizontal().Normalized();
        const Vector3 right = t.Right().Horizontal().Normalized();
        Vector2 stick{engine::Dot(to, right), engine::Dot(to, forward)};
        const float length = stick.Length();
        if (length > 0.0f) stick = stick * (kStickReach / length);
        engine::InputSystem::Of(world).PushPointer({kStickFinger, engine::PointerPhase::Move,
                                                    engine::Canvas::ReferenceToPixels(kStickAnchor + stick)});
    }
    void Report(benchmark::State& state) const {
        state.counters["moving_share"] = frames ? static_cast<double>(moved) / frames : 0.0;
        state.counters["waypoints_skipped"] = skipped;
    }

  private:
    engine::World& world;
    size_t next = 0;
    Vector3 last;
    float sinceWaypoint = 0.0f;
    int frames = 0;
    int moved = 0;
    int skipped = 0;
};

// Customers and staff as the crowd will carry them: agents with capsule bodies walking between
// random points of their room.
class Walkers {
  public:
    explicit Walkers(engine::World& world) {
        engine::Random::Seed(11);
        for (int i = 0; i < kPeakCustomers + kPeakStaff; ++i) {
            const bool staff = i >= kPeakCustomers;
            engine::GameObject* go = world.CreateObject((staff ? "Staff" : "Customer") + std::to_string(i));
            go->GetTransform().SetPosition(Point(staff));
            auto* body = go->AddComponent<engine::CapsuleCollider>();
            body->radius = 0.3f;
            body->height = 1.8f;
            body->center = {0, 0.9f, 0};
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->speed = kAgentSpeed;
            agent->SetDestination(Point(staff));
            agents.push_back({agent, staff});
        }
    }
    void Update() {
        for (const Walker& w : agents) {
            if (w.agent->ReachedDestination()) {
                w.agent->SetDestination(Point(w.staff));
                ++arrivals;
            }
        }
    }
    int arrivals = 0;

  private:
    struct Walker {
        engine::NavMeshAgent* agent;
        bool staff;
    };
    static Vector3 Point(bool staff) {
        if (staff) return {engine::Random::Range(-8.0f, 4.0f), 0, engine::Random::Range(10.8f, 14.8f)};
        return {engine::Random::Range(-8.5f, 8.5f), 0, engine::Random::Range(0.6f, 9.5f)};
    }
    std::vector<Walker> agents;
};

// A window's frame is presented by the next frame's render phase: a start is timed to the frame
// on the screen, so it is presented now.
void ShowFrame(app::Session& session) {
    if (engine::Renderer* renderer = engine::Renderer::Of(session.GetWorld())) renderer->PresentPending();
}

// In a window each Step's render phase waits for the previous frame's raster before presenting
// it, so an iteration is a whole frame period there too.
void RunFrames(benchmark::State& state, app::Session& session, RouteWalker& walker, Walkers* walkers) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        walker.Steer();
        if (walkers) walkers->Update();
        const uint64_t before = bench::Allocations();
        session.Step();
        allocations += bench::Allocations() - before;
    }
    walker.Report(state);
    if (bench::kAllocationsCounted) {
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kMeasuredFrames;
    }
    if (walkers) state.counters["arrivals"] = walkers->arrivals;
}

void Logic(benchmark::State& state, bool peak) {
    app::Session session(Options(peak ? "peak" : "logic", true), nullptr);
    std::string error;
    if (!session.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::ScriptRunner runner(session);
    if (!OpenDay(runner, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<Walkers> walkers;
    if (peak) walkers = std::make_unique<Walkers>(session.GetWorld());
    RouteWalker walker(session.GetWorld());
    for (int i = 0; i < 120; ++i) {  // warm up: paths found, lists at their sizes
        walker.Steer();
        if (walkers) walkers->Update();
        session.Step();
    }
    RunFrames(state, session, walker, walkers.get());
}

void LogicWalking(benchmark::State& state) {
    Logic(state, false);
}
BENCHMARK(LogicWalking)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void LogicPeak(benchmark::State& state) {
    Logic(state, true);
}
BENCHMARK(LogicPeak)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void RenderWalking(benchmark::State& state) {
    std::string error;
    auto window = engine::Window::Open({1280, 720, false, false, "Trattoria"}, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    app::Session session(Options("render", false), window.get());
    if (!session.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::ScriptRunner runner(session);
    if (!OpenDay(runner, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RouteWalker walker(session.GetWorld());
    RunFrames(state, session, walker, nullptr);
    engine::Renderer* renderer = engine::Renderer::Of(session.GetWorld());
    if (renderer) {
        state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
        state.counters["triangles"] = static_cast<double>(renderer->LastFrame().triangles);
    }
}
BENCHMARK(RenderWalking)->Unit(benchmark::kMillisecond)->Iterations(600);

// A played day, frame by frame: the boot, the sign hung, the route walked until the clock runs out,
// the day ended and its statistics shown. One iteration is the whole day. speed_x is game seconds
// per wall second; worst_frame_us the longest frame and worst_frame_at what the game was doing
// then (0 boot scene, 1 loading, 2 first second of the restaurant, 3 the open day, 4 ending the
// day); worst_play_frame_us the longest frame of the open day alone, allocs_per_play_frame the
// game thread's heap allocations a frame of the open day (the sign hung, customers coming and going).
void PlayedDay(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        app::Session session(Options("day", true), nullptr);
        std::string error;
        if (!session.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::ScriptRunner runner(session);
        int frames = 0;
        double worst = 0.0, worstPlay = 0.0;
        int worstAt = -1;
        uint64_t playAllocations = 0;
        int playFrames = 0;
        auto timed = [&](int stage) {
            const uint64_t allocationsBefore = bench::Allocations();
            const auto before = Clock::now();
            session.Step();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - before).count();
            if (stage == 3) {
                playAllocations += bench::Allocations() - allocationsBefore;
                ++playFrames;
            }
            ++frames;
            if (us > worst) {
                worst = us;
                worstAt = stage;
            }
            if (stage == 3) worstPlay = std::max(worstPlay, us);
        };
        engine::World& world = session.GetWorld();
        while (world.ActiveScene().BuildIndex() != game::kGameSceneIndex && frames < 1200) {
            auto* boot = world.FindComponent<game::BootGame>();
            timed(boot && world.GetTime().unscaledTime < boot->timeout ? 0 : 1);
        }
        for (int i = 0; i < 60; ++i) timed(2);
        for (const char* line : {"goto OpenCloseBoard", "look OpenCloseBoard", "press interact",
                                 "release interact", "expect day.part == Started"}) {
            if (runner.Run(line).outcome != app::ScriptRunner::Outcome::Ok) {
                state.SkipWithError((std::string(line) + " did not hold").c_str());
                return;
            }
        }
        frames += 4;  // press and release step a frame each, goto and look one between them
        RouteWalker walker(world);
        // The clock's 120 s and a little: the day ends on its own.
        for (int i = 0; i < kDayFrames; ++i) {
            walker.Steer();
            timed(3);
        }
        if (runner.Run("expect day.part == End").outcome != app::ScriptRunner::Outcome::Ok) {
            state.SkipWithError("the day did not end in 122 s");
            return;
        }
        // The day can be ended once nobody is seated or paying: customers left unserved walk out.
        int tries = 0;
        while (runner.Run("click DayNightCycle.endButton").outcome != app::ScriptRunner::Outcome::Ok) {
            if (++tries > kEndTries) {
                state.SkipWithError("the day could not be ended");
                return;
            }
            for (int i = 0; i < 60; ++i) timed(4);
        }
        ++frames;
        for (int i = 0; i < 180; ++i) timed(4);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["played_s"] = frames / 60.0;
        state.counters["wall_s"] = wall;
        state.counters["speed_x"] = frames / 60.0 / wall;
        state.counters["worst_frame_us"] = worst;
        state.counters["worst_frame_at"] = worstAt;
        state.counters["worst_play_frame_us"] = worstPlay;
        if (bench::kAllocationsCounted && playFrames > 0) {
            state.counters["allocs_per_play_frame"] = static_cast<double>(playAllocations) / playFrames;
        }
        session.Quit();
    }
}
BENCHMARK(PlayedDay)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---------------------------------------------------------------- cold start, in a child process
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The child: boots once, paced like the window loop, and prints its figures on one line.
int BootChild(bool inWindow) {
    // The data directory is laid out before the clock starts: a player's is on disk already, and
    // the seeded preferences' fsync (10-20 ms here) is the harness's, not the game's.
    const app::Options options = Options(inWindow ? "boot-window" : "boot", !inWindow);
    const auto start = Clock::now();
    std::string error;
    std::unique_ptr<engine::Window> window;
    if (inWindow) {
        window = engine::Window::Open({1280, 720, false, false, "Trattoria"}, &error);
        if (!window) {
            std::printf("error no window: %s\n", error.c_str());
            return 1;
        }
    }
    const auto windowOpen = Clock::now();
    app::Session session(options, window.get());
    if (!session.Start(&error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    const auto started = Clock::now();
    float timeout = 0.0f;
    if (auto* boot = session.GetWorld().FindComponent<game::BootGame>()) timeout = boot->timeout;
    Clock::time_point timedEnd{};
    Clock::time_point firstFrame{};
    int frames = 0;
    auto last = Clock::now();
    while (session.GetWorld().ActiveScene().BuildIndex() != game::kGameSceneIndex && frames < 1200) {
        const auto now = Clock::now();
        session.Step(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
        last = now;
        if (frames++ == 0) {
            ShowFrame(session);
            firstFrame = Clock::now();
        }
        if (timedEnd == Clock::time_point{} && session.GetWorld().ActiveScene().BuildIndex() == 0 &&
            session.GetWorld().GetTime().unscaledTime + 1e-4 >= timeout) {
            timedEnd = Clock::now();
        }
        const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                        1.0 / game::BootGame::kTargetFrameRate));
        if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
    }
    const auto lastLoading = Clock::now();
    session.Step();  // the first frame of the restaurant
    ShowFrame(session);
    const auto first = Clock::now();
    double bake = 0.0;
    if (const engine::NavigationSystem* nav = engine::NavigationSystem::Find(session.GetWorld()))
        bake = nav->LastBakeMilliseconds();
    std::printf("boot %.3f %.3f %.3f %d %.3f %.3f %.3f %.3f\n", Ms(start, first) - timeout * 1000.0,
                timedEnd == Clock::time_point{} ? -1.0 : Ms(timedEnd, first), bake, frames,
                Ms(start, firstFrame), Ms(start, windowOpen), Ms(windowOpen, started),
                Ms(lastLoading, first));
    session.Quit();
    return 0;
}

// Runs this program again as a boot child and reads its line.
constexpr size_t kBootFigures = 8;
bool SpawnBoot(bool inWindow, std::array<double, kBootFigures>& figures, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string flag = inWindow ? "--boot-child-window" : "--boot-child";
    char* argv[] = {self.data(), flag.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    if (spawned != 0) {
        why = "cannot start the boot child";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = out.rfind("boot ");
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "boot %lf %lf %lf %lf %lf %lf %lf %lf", &figures[0], &figures[1],
                    &figures[2], &figures[3], &figures[4], &figures[5], &figures[6],
                    &figures[7]) != static_cast<int>(kBootFigures)) {
        why = "the boot child said: " + out.substr(0, 200);
        return false;
    }
    return true;
}

void Boot(benchmark::State& state, bool inWindow) {
    std::array<double, kBootFigures> sum{}, best{};
    best.fill(1e30);
    int runs = 0;
    for (auto _ : state) {
        std::array<double, kBootFigures> f{};
        std::string why;
        if (!SpawnBoot(inWindow, f, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        for (size_t i = 0; i < 3; ++i) {
            sum[i] += f[i];
            best[i] = std::min(best[i], f[i]);
        }
        best[3] = f[3];
        for (size_t i = 4; i < kBootFigures; ++i) best[i] = std::min(best[i], f[i]);
        ++runs;
    }
    state.counters["ms_past_timed_phase"] = best[0];
    state.counters["ms_after_timed_phase"] = best[1];
    state.counters["navmesh_bake_ms"] = best[2];
    state.counters["boot_frames"] = best[3];
    state.counters["ms_to_first_boot_frame"] = best[4];
    state.counters["ms_window_open"] = best[5];
    state.counters["ms_session_start"] = best[6];
    state.counters["ms_first_restaurant_frame"] = best[7];
    state.counters["ms_past_timed_mean"] = runs ? sum[0] / runs : 0.0;
}

void BootToGameScene(benchmark::State& state) {
    Boot(state, false);
}
BENCHMARK(BootToGameScene)->Unit(benchmark::kMillisecond)->Iterations(3);

void BootToGameSceneWindow(benchmark::State& state) {
    Boot(state, true);
}
BENCHMARK(BootToGameSceneWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--boot-child") == 0) return BootChild(false);
    if (argc > 1 && std::strcmp(argv[1], "--boot-child-window") == 0) return BootChild(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
