// The boot sequence: the timed half of the loading bar in real time, the asynchronous load of the
// next scene, and the game-wide registry that survives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "frame/boot_game.h"
#include "frame/registries.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;

namespace {

constexpr int kBootIndex = 0;
constexpr int kGameIndex = 1;

// A boot scene with the loading bar's owner, and (optionally) a game scene of `gameSteps` build
// steps. The bar lives in the kept scene so it can be read after the boot scene is gone.
struct BootFixture {
    game_test::Sandbox sandbox;
    World world;
    Image* bar = nullptr;
    engine::Ref<BootGame> boot;
    std::vector<engine::Ref<GameObject>> registryObjects;  // every boot scene's registry object
    int gameStepsRun = 0;

    BootFixture(float timeout, int gameSteps, bool withGameScene = true, bool withRegistry = false) {
        GameObject* barObject = CreateObject("LoadingBar");
        bar = barObject->AddComponent<Image>();
        bar->fillAmount = 0.0f;
        world.KeepAcrossLoads(barObject);

        world.RegisterScene(kBootIndex, {"Boot", [this, timeout, withRegistry](SceneBuildSteps& steps) {
                                             steps.Add("boot", [this, timeout, withRegistry] {
                                                 GameObject* root = CreateObject("GameComponents");
                                                 if (withRegistry)
                                                     root->AddComponent<SimulationGameComponents>();
                                                 registryObjects.emplace_back(root);
                                                 BootGame* b = CreateObject("Boot")->AddComponent<BootGame>();
                                                 b->timeout = timeout;
                                                 b->loadingBar = bar;
                                                 boot = b;
                                             });
                                         }});
        if (withGameScene) {
            world.RegisterScene(kGameIndex, {"Restaurant", [this, gameSteps](SceneBuildSteps& steps) {
                                                 for (int i = 0; i < gameSteps; ++i) {
                                                     steps.Add("part", [this] { ++gameStepsRun; });
                                                 }
                                             }});
        }
        world.LoadScene(kBootIndex);
    }

    int ActiveIndex() { return world.ActiveScene().BuildIndex(); }
};

}  // namespace

// The timed phase counts real time: a game speed other than 1 neither stretches nor shortens it.
class BootTimedPhase : public ::testing::TestWithParam<float> {};

TEST_P(BootTimedPhase, FillsHalfTheBarOverTheTimeoutThenFillsTheRestWithTheLoad) {
    BootFixture f(1.0f, 3);
    Time::SetTimeScale(GetParam());
    for (int i = 0; i < 30; ++i) f.world.Step(kFrame);
    EXPECT_NEAR(f.bar->fillAmount, 0.25f, 1e-4f);
    for (int i = 30; i < 60; ++i) f.world.Step(kFrame);
    EXPECT_NEAR(f.bar->fillAmount, 0.5f, 1e-4f) << "one second of 60 frames ends the timed phase";
    EXPECT_EQ(f.gameStepsRun, 0);

    f.world.Step(kFrame);  // frame 61: exactly half, the load starts at the end of the frame
    EXPECT_EQ(f.bar->fillAmount, 0.5f);
    EXPECT_EQ(f.gameStepsRun, 0);

    f.world.Step(kFrame);  // one build step a frame: 0.9 of the progress is building
    EXPECT_EQ(f.gameStepsRun, 1);
    EXPECT_NEAR(f.bar->fillAmount, 0.5f + 0.5f * 0.3f, 1e-5f);
    f.world.Step(kFrame);
    f.world.Step(kFrame);
    EXPECT_NEAR(f.bar->fillAmount, 0.5f + 0.5f * 0.9f, 1e-5f);
    EXPECT_EQ(f.ActiveIndex(), kBootIndex);

    f.world.Step(kFrame);  // activation replaces the boot scene
    EXPECT_EQ(f.ActiveIndex(), kGameIndex);
    EXPECT_FALSE(f.boot) << "the boot scene went with the load";
    EXPECT_EQ(Time::TargetFrameRate(), BootGame::kTargetFrameRate);
    EXPECT_TRUE(Time::MultiTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, BootTimedPhase, ::testing::Values(1.0f, 0.25f, 3.0f));

TEST(BootGame, ATimeoutOfZeroJumpsToHalfOnTheFirstFrameAndLoadsAtOnce) {
    BootFixture f(0.0f, 2);
    Time::SetMultiTouchEnabled(false);
    f.world.Step(kFrame);
    EXPECT_EQ(f.bar->fillAmount, 0.5f);
    EXPECT_TRUE(Time::MultiTouchEnabled());
    f.world.Step(kFrame);
    EXPECT_EQ(f.gameStepsRun, 1) << "the load began at the end of the first frame";
}

TEST(BootGame, AFirstFrameLongerThanTheTimeoutOvershootsForThatFrameOnly) {
    BootFixture f(5.0f, 2);
    f.world.Step(10.0f);
    EXPECT_FLOAT_EQ(f.bar->fillAmount, 1.0f) << "10 s of a 5 s half";
    f.world.Step(kFrame);
    EXPECT_EQ(f.bar->fillAmount, 0.5f);
}

TEST(BootGame, ALoadDoneAtTheFirstCheckNeverMovesTheBarPastHalf) {
    BootFixture f(0.0f, 0);  // nothing to build: the next frame activates the scene
    float highest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        f.world.Step(kFrame);
        highest = std::max(highest, f.bar->fillAmount);
    }
    EXPECT_EQ(f.ActiveIndex(), kGameIndex);
    EXPECT_EQ(highest, 0.5f);
}

TEST(BootGame, WithoutANextSceneTheErrorIsLoggedAndTheBarStaysAtHalf) {
    BootFixture f(0.0f, 0, false);
    LogCapture log;
    for (int i = 0; i < 3; ++i) f.world.Step(kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No scene has build index 1"));
    EXPECT_EQ(f.bar->fillAmount, 0.5f);
    EXPECT_EQ(f.ActiveIndex(), kBootIndex);
}

TEST(BootGame, ASecondGameWideRegistryDestroysItsOwnObjectAndTheFirstKeepsServing) {
    BootFixture f(0.0f, 1, true, true);
    SimulationGameComponents* first = SimulationGameComponents::Instance();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) f.world.Step(kFrame);
    ASSERT_EQ(f.ActiveIndex(), kGameIndex);
    ASSERT_EQ(SimulationGameComponents::Instance(), first) << "the registry survived the load";

    LogCapture log;
    f.world.LoadScene(kBootIndex);  // the boot scene a second time
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Multiple singletons found for script GameComponents"));
    ASSERT_EQ(f.registryObjects.size(), 2u);
    f.world.Step(kFrame);
    EXPECT_FALSE(f.registryObjects[1]) << "the newcomer's whole object is destroyed";
    EXPECT_TRUE(f.registryObjects[0]);
    EXPECT_EQ(SimulationGameComponents::Instance(), first);
}
