// What the game benchmarks share: a headless session's options on a fresh data directory, and a
// pair of systems that time one system's fixed step (the crowd's, the physics') from either side.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "session.h"

namespace bench {

// A headless, seeded session reading its script from the caller, on an empty data directory
// named after `tag` in the temporary folder.
inline app::Options FreshOptions(const char* tag) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string("trattoria-bench-") + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.script = "-";
    o.seed = 1;
    return o;
}

// Wall seconds spent in the fixed steps of the system of order `order`: add StepStart and StepEnd
// to the world, both with that order, and read `seconds`.
struct StepClock {
    std::chrono::steady_clock::time_point started;
    double seconds = 0.0;
};
class StepStart final : public engine::System {
  public:
    StepStart(StepClock& clock_, int timedOrder) : clock(clock_), order(timedOrder - 1) {}
    int Order() const override { return order; }
    void OnFixedStep(float) override { clock.started = std::chrono::steady_clock::now(); }

  private:
    StepClock& clock;
    int order;
};
class StepEnd final : public engine::System {
  public:
    StepEnd(StepClock& clock_, int timedOrder) : clock(clock_), order(timedOrder + 1) {}
    int Order() const override { return order; }
    void OnFixedStep(float) override {
        clock.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.started).count();
    }

  private:
    StepClock& clock;
    int order;
};

}  // namespace bench
