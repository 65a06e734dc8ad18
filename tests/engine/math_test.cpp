// Math helpers whose exact results the game depends on.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

using namespace engine;

namespace {
// The critically damped formula, written out independently.
float ReferenceSmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The rate of approach: a shorter smoothTime gives a larger omega and a faster move.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // The polynomial stands in for exp(-x). With smoothTime 0.1 and dt 1/60, omega is 20 and x is
    // 1/3, so e is about 0.7167, against an exact 0.7165.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // Must be taken before the velocity is overwritten, because both the new velocity and the
    // result use the old one.
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when start and result lie on opposite sides of the target, or when a start at or above
    // the target ends at or below it.
    const bool overshoot = (target - current > 0.0f) == (result - target > 0.0f);
    if (overshoot) {
        result = target;
        // The result was just set to the target, so this comes to zero.
        velocity = (result - target) / dt;
    }
    return result;
}
}  // namespace

TEST(SmoothDamp, MatchesTheCriticallyDampedFormula) {
    // An infinite top speed switches off the speed limit, which the reference formula does not
    // have.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float current, target, velocity, smoothTime, dt;
    };
    // Covers a rise, a fall, a start moving away from the target, and a time step that is large
    // against the smoothing time.
    const Case cases[] = {{0, 10, 0, 0.1f, 1 / 60.0f},
                          {5, -3, 2, 0.3f, 1 / 60.0f},
                          {90, 180, -40, 0.05f, 1 / 30.0f},
                          {0, 1, 0, 1.0f, 0.5f}};
    for (const Case& c : cases) {
        // Each side keeps its own velocity and position and feeds them into its next step, so a
        // small difference would grow over the 40 steps and show.
        float v1 = c.velocity, v2 = c.velocity;
        float a = c.current, b = c.current;
        for (int i = 0; i < 40; ++i) {
            a = SmoothDamp(a, c.target, v1, c.smoothTime, inf, c.dt);
            b = ReferenceSmoothDamp(b, c.target, v2, c.smoothTime, c.dt);
            ASSERT_NEAR(a, b, 1e-4f) << "step " << i;
            ASSERT_NEAR(v1, v2, 1e-3f);
        }
    }
}

TEST(SmoothDamp, ClampsAnOvershootToTheTargetWithZeroVelocity) {
    // Traced: omega is 20, change is -1 and temp is (500 - 20) / 60 = 8. The result would be 1 + 7
    // * 0.7167, about 6.02, far past the target of 1.
    float velocity = 500.0f;  // far too fast: the next step would pass the target
    const float result =
        SmoothDamp(0.0f, 1.0f, velocity, 0.1f, std::numeric_limits<float>::infinity(), 1 / 60.0f);
    EXPECT_EQ(result, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Rounding, CentsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 cents are true ties. They go to the
    // even neighbours, 12 and 38.
    EXPECT_FLOAT_EQ(RoundToCents(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(RoundToCents(0.375f), 0.38f);
    EXPECT_FLOAT_EQ(RoundToCents(12.5f), 12.5f);
    EXPECT_FLOAT_EQ(RoundToCents(-60.25f), -60.25f);
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_FLOAT_EQ(RoundDecimalsHalfEven(3.14159f, 3), 3.142f);
}

TEST(Angles, WrapIntoTheirRanges) {
    EXPECT_FLOAT_EQ(math::WrapAngle360(-90.0f), 270.0f);
    EXPECT_FLOAT_EQ(math::WrapAngle360(360.0f), 0.0f);
    EXPECT_FLOAT_EQ(math::WrapAngle180(270.0f), -90.0f);
    EXPECT_FLOAT_EQ(math::WrapAngle180(180.0f), 180.0f) << "(-180, 180] keeps 180";
    // The lower end is left out of the range, so -180 is given as its equal, 180.
    EXPECT_FLOAT_EQ(math::WrapAngle180(-180.0f), 180.0f);
}

TEST(RandomGenerator, IsDeterministicPerSeedAndStaysInRange) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(-150, 150));
    // The same seed must restart the sequence from its beginning, not continue it.
    Random::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(-150, 150), first[static_cast<size_t>(i)]);
    for (int v : first) {
        EXPECT_GE(v, -150);
        EXPECT_LT(v, 150);
    }
    // An empty range returns its lower bound, although the upper bound is otherwise left out.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 100; ++i) {
        const float f = Random::Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(Events, ListenersMayLeaveWhileTheEventIsRaised) {
    Event<> changed;
    int a = 0, b = 0;
    // Declared before the first listener so that its lambda can refer to it; it is filled in
    // below, before the first raise.
    Subscription second;
    Subscription first = changed.Subscribe([&] {
        ++a;
        // Runs again on every later raise, when the subscription has already ended, so a repeated
        // Unsubscribe must do no harm.
        second.Unsubscribe();  // removes a listener that comes later in the same raise
    });
    second = changed.Subscribe([&] { ++b; });
    changed.Raise();
    changed.Raise();
    EXPECT_EQ(a, 2);
    // The second listener was removed before its turn in the very first raise, so it did not run
    // even once.
    EXPECT_EQ(b, 0);
    {
        Subscription scoped = changed.Subscribe([&] { ++b; });
        changed.Raise();
    }
    changed.Raise();
    EXPECT_EQ(b, 1) << "a subscription ends with its owner";
}

TEST(Logging, CaptureSeesMessagesAndFormatFillsHoles) {
    // Collects messages while it is in scope, with the echo switched off too.
    LogCapture capture;
    Log::SetEcho(false);
    Log::Error(Format("Multiple singletons found for script {0}", {"Registry"}));
    Log::SetEcho(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Multiple singletons found for script Registry"));
    EXPECT_EQ(capture.Entries().front().line > 0u, true) << "messages carry where they were raised";
    // A hole without a matching argument stays in the text as written.
    EXPECT_EQ(Format("{1}-{0}-{2}", {"a", "b"}), "b-a-{2}");
}
