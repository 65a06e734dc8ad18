// The whole game as it starts: the boot scene's bar runs its five seconds, the restaurant loads one
// step a frame and replaces it, and a few frames later everything has woken up. Each test gets a
// fresh data directory (a first launch), test platform services and a seeded generator; every log
// message of the run is captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "frame/registries.h"
#include "player/movement_controller.h"
#include "player/simulation_rotation.h"
#include "scene/scenes.h"
#include "storage/temp_dir.h"

namespace scene_test {

inline constexpr float kFrame = 1.0f / 60.0f;
// Boot's 5 s bar plus the restaurant's build steps, with room to spare.
inline constexpr int kMaxLoadFrames = 60 * 8;
// Frames after the restaurant activates: creation steps, the first layout, the first fixed steps.
inline constexpr int kSettleFrames = 10;

class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(7);
        engine::Screen::SetSize(1280, 720);
        engine::DataDirectory::SetPathForTests(dir.path);
        engine::Prefs::Open(dir.File("prefs.json"));
        services = engine::TestServices::Install();
        capture = std::make_unique<engine::LogCapture>();
        world = std::make_unique<engine::World>();
        driver = std::make_unique<engine::UITestDriver>(*world);
        game::RegisterScenes(*world);
        world->LoadScene(game::kBootSceneIndex);
        for (int i = 0; i < kMaxLoadFrames && world->ActiveScene().BuildIndex() != game::kGameSceneIndex;
             ++i) {
            world->Step(kFrame);
            ++loadFrames;
        }
        ASSERT_EQ(world->ActiveScene().BuildIndex(), game::kGameSceneIndex)
            << "the restaurant is active within " << kMaxLoadFrames << " frames of the boot scene";
        Run(kSettleFrames);
    }

    void TearDown() override {
        driver.reset();
        world.reset();
        capture.reset();
        engine::Prefs::Close();
        engine::Services::Reset();
        engine::RenderSettings::Reset();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::GameObject* Find(const std::string& path) const { return world->FindByPath(path); }
    // The one object of this name, active or not (null when none or several).
    engine::GameObject* Named(const std::string& name) const {
        engine::GameObject* found = nullptr;
        int count = 0;
        world->ForEachObject([&](engine::GameObject& o) {
            if (o.Name() == name) {
                found = &o;
                ++count;
            }
        });
        return count == 1 ? found : nullptr;
    }
    template <typename T>
    T* One() const {
        return world->FindComponent<T>(true);
    }

    game::SimulationSceneComponents& Scene() const { return *game::SimulationSceneComponents::Instance(); }
    game::SimulationPlayerComponents& PlayerParts() const { return *Scene().playerComponents; }
    engine::Transform& Body() const { return PlayerParts().player->GetTransform(); }
    engine::Transform& Eye() const { return PlayerParts().playerCamera->GetTransform(); }

    // Puts the player's feet at `feet` facing `yawDegrees`, as a code move does: the capsule leaves
    // the world while the body is placed.
    void Teleport(engine::Vector3 feet, float yawDegrees, float pitchDegrees = 0.0f) {
        engine::CharacterController* capsule = PlayerParts().characterController.Get();
        capsule->SetEnabled(false);
        Body().SetPosition(feet);
        capsule->SetEnabled(true);
        engine::Physics::SyncTransforms();
        One<game::SimulationRotation>()->SetLook(pitchDegrees, yawDegrees);
        One<game::MovementController>()->ResetZero();
    }
    // Turns the view so the centre ray points at `point`.
    void LookAt(engine::Vector3 point) { One<game::SimulationRotation>()->LookAtPoint(point, Eye()); }

    // Every error and warning raised so far, one a line.
    std::string Problems() const {
        std::string text;
        for (const engine::LogEntry& e : capture->Entries()) {
            if (e.level == engine::LogLevel::Info) continue;
            text += std::string(engine::LogLevelName(e.level)) + ": " + e.message + "\n";
        }
        return text;
    }

    storage_test::TempDir dir;
    engine::TestServices services;
    std::unique_ptr<engine::LogCapture> capture;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::UITestDriver> driver;
    int loadFrames = 0;
};

}  // namespace scene_test
