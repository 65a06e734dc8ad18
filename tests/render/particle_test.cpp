// Particles are simulated on game time without any renderer (headless), repeat for a seed, and
// keep to their emitter's settings.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {
// Steps a bare world at a fixed 60 frames a second and checks the live particles against figures
// worked out by hand. AddEmitter builds an emitter and fills in its settings, Frames advances game
// time, and the tests then read Particles() and the playing state. Frame counts are often picked
// to fall just before or just after the moment under test, so a change to kFrame shifts them.
constexpr float kFrame = 1.0f / 60.0f;

class Particles : public ::testing::Test {
  protected:
    // Spread directions come from the random stream, so a fixed seed gives a test the same ones
    // from run to run.
    void SetUp() override { Random::Seed(3); }

    // Emitters are set up before they wake, as a prefab would.
    ParticleEmitter* AddEmitter(const std::function<void(ParticleEmitter&)>& setUp) {
        CreationBatch batch;
        GameObject* o = CreateObject("Effect");
        o->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        auto* e = o->AddComponent<ParticleEmitter>();
        setUp(*e);
        return e;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    World world;
};

TEST_F(Particles, ABurstLivesItsLifetimeHeadlessThenFinishesOnce) {
    ParticleEmitter* e = AddEmitter([](ParticleEmitter& p) {
        p.duration = 0.1f;
        p.bursts = {{0.0f, 12}};
        p.lifetime = 0.5f;
    });
    int finished = 0;
    const Subscription s = e->onFinished.Subscribe([&] { ++finished; });
    ASSERT_EQ(Renderer::Of(world), nullptr) << "no renderer: a headless run";
    Frames(1);
    EXPECT_EQ(e->Particles().size(), 12u);
    // 29 frames make 0.483 s, just short of the 0.5 s lifetime; the two further frames below make
    // 0.517 s. The 0.1 s cycle is long over by then, so the end waits for the last particle.
    Frames(28);
    EXPECT_EQ(e->Particles().size(), 12u) << "alive until their half second is up";
    EXPECT_EQ(finished, 0);
    Frames(2);
    EXPECT_TRUE(e->Particles().empty());
    EXPECT_FALSE(e->IsAlive());
    Frames(60);
    EXPECT_EQ(finished, 1) << "the end is reported once";
}

TEST_F(Particles, ARateEmitsThatManyASecondForOneCycleAndLoopingRepeatsTheBursts) {
    ParticleEmitter* steady = AddEmitter([](ParticleEmitter& p) {
        p.rate = 30.0f;
        // Longer than the 122 frames (about 2.03 s) this test runs, so nothing dies and the list
        // size counts what was emitted.
        p.lifetime = 5.0f;
    });
    ParticleEmitter* looping = AddEmitter([](ParticleEmitter& p) {
        p.loop = true;
        p.duration = 0.5f;
        p.bursts = {{0.0f, 5}};
        p.lifetime = 5.0f;
    });
    Frames(62);  // just past one second
    EXPECT_NEAR(static_cast<double>(steady->Particles().size()), 30.0, 1.0);
    EXPECT_FALSE(steady->IsPlaying()) << "one cycle of one second";
    EXPECT_EQ(looping->Particles().size(), 15u) << "bursts at 0, 0.5 and 1.0 s";
    Frames(60);
    EXPECT_NEAR(static_cast<double>(steady->Particles().size()), 30.0, 1.0) << "no more after the cycle";
    EXPECT_TRUE(looping->IsPlaying());
}

TEST_F(Particles, DirectionsStayInsideTheSpreadAndGravityPullsDown) {
    ParticleEmitter* e = AddEmitter([](ParticleEmitter& p) {
        p.bursts = {{0.0f, 100}};
        p.spread = 10.0f;
        p.startSpeed = 2.0f;
        p.gravity = 9.81f;
    });
    // Read after one frame, since gravity soon turns the velocities out of the cone.
    Frames(1);
    for (const auto& p : e->Particles()) {
        EXPECT_LE(Angle(p.velocity, Vector3::Forward()), 10.5f) << "inside the 10 degree cone around forward";
    }
    // From y = 1, gravity takes 0.5 * 9.81 * 0.5 * 0.5 = 1.23 m while the steepest upward start, 2
    // * sin(10 degrees), gains about 0.17 m, which leaves y near -0.06.
    Frames(29);  // half a second of flight
    for (const auto& p : e->Particles()) {
        EXPECT_LT(p.position.y, 0.0f) << "half a second of gravity drops a particle more than a metre";
        EXPECT_NEAR(p.position.z, 1.0f, 0.05f) << "2 m/s forward for 0.5 s";
    }
}

TEST_F(Particles, TheSameSeedGivesTheSameParticlesAndThePoolCapsThem) {
    auto run = [this](uint64_t seed) {
        Random::Seed(seed);
        ParticleEmitter* e = AddEmitter([](ParticleEmitter& p) {
            p.bursts = {{0.0f, 50}};
            p.spread = 180.0f;
            p.maxParticles = 20;
        });
        Frames(3);
        std::vector<Vector3> positions;
        for (const auto& p : e->Particles()) positions.push_back(p.position);
        // Hidden so that this emitter, which stays in the same world, does not play on beside the
        // next run's.
        e->GetGameObject().SetActive(false);
        return positions;
    };
    const auto first = run(7);
    EXPECT_EQ(first.size(), 20u) << "the pool holds 20";
    EXPECT_EQ(run(7), first);
    // Another seed has to differ, otherwise the equality above would also hold for directions that
    // ignore the seed.
    EXPECT_NE(run(8), first);
}

TEST_F(Particles, HidingAnEffectClearsItAndShowingItPlaysItAgain) {
    ParticleEmitter* e = AddEmitter([](ParticleEmitter& p) { p.bursts = {{0.0f, 4}}; });
    Frames(1);
    ASSERT_EQ(e->Particles().size(), 4u);
    e->GetGameObject().SetActive(false);
    // No frame runs in between, so hiding itself has to clear the list.
    EXPECT_TRUE(e->Particles().empty());
    e->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(e->Particles().size(), 4u) << "played from the start again";
}

}  // namespace
