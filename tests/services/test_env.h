// A sandbox for game tests: a fresh data directory with its own preference store, the recording
// platform services, a seeded random generator and a quiet log. The world is the test's own.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "storage/temp_dir.h"

namespace game_test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr uint64_t kSeed = 20240314;

class Sandbox {
  public:
    Sandbox() {
        engine::Log::SetEcho(false);
        engine::Random::Seed(kSeed);
        engine::DataDirectory::SetPathForTests(dir.path);
        engine::Prefs::Open(dir.File("prefs.json"));
        services = engine::TestServices::Install();
    }
    ~Sandbox() {
        engine::Prefs::Close();
        engine::Services::Reset();
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    storage_test::TempDir dir;
    engine::TestServices services;
};

// Whole frames covering `seconds` at 60 frames a second.
inline void StepSeconds(engine::World& world, float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

}  // namespace game_test
