// Tween motion: every operation lands exactly on its target on its last frame, jumps peak at the
// middle of each hop, rotations take the short way, punches and shakes come back to their start.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Checks the path a tween takes and the value it lands on. EndCases pairs a starter with an end
// check for each operation, and one parameterised test runs every pair on the same parent and
// child. The tests after it sample jumps, rotations, punches and shakes frame by frame, and the
// last evaluates the easing curves without a world. Value tweens have no transform to inspect, so
// they write to the shared gSeen, which is cleared before each case.
constexpr float kFrame = 1.0f / 60.0f;

// Lets the Float case use a component as owner, where the other value cases use the object itself.
class Spot : public Component {};

class TweenMotion : public ::testing::Test {
  protected:
    // Shakes draw random offsets, so a fixed seed keeps every run the same.
    void SetUp() override { Random::Seed(7); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    World world;
};

// Meant for world positions, which depend on the parent's rotation and scale and so pick up
// rounding. Local ends are compared exactly instead.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The dot product of two unit quaternions is the cosine of half the angle between them, so a
// magnitude of 1 means no difference.
void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& what) {
    // q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(Dot(actual, expected)), 1.0f, 1e-6f) << what;
}

// ---------------------------------------------------------------- every operation
// One case: starts a 0.75 s tween on `item` (a child of a moved, turned and scaled parent, so
// world and local targets differ) and checks the exact end.
struct EndCase {
    std::string name;
    // Returns the handle so that the test can attach its completion before the first step.
    std::function<TweenHandle(GameObject& item)> start;
    // Called on the last frame and again five frames later, so it may only read.
    std::function<void(GameObject& item)> expectEnd;
};

class TweenEndsOnTarget : public TweenMotion, public ::testing::WithParamInterface<EndCase> {};

const Vector3 kStartLocal{1.0f, 2.0f, 3.0f};
// Not one, so a punch or shake that fell back to the default scale instead of its start would be
// noticed.
const Vector3 kStartScale{1.5f, 1.5f, 1.5f};
const Quaternion kStartRotation = Quaternion::Euler(10.0f, 20.0f, 30.0f);
const Vector3 kEnd{-4.0f, 0.5f, 7.25f};
// A yaw of 250 degrees is also -110, so the end is compared as a rotation and not as Euler
// numbers.
const Vector3 kEndEuler{0.0f, 250.0f, 15.0f};
constexpr float kDuration = 0.75f;  // 45 frames
// 0.75 s * 60 frames a second; change it together with kDuration.
constexpr int kDurationFrames = 45;

// Value tweens report through these.
struct Seen {
    float f = 0;
    Vector2 v2;
    Vector3 v3;
    Color c;
} gSeen;

// The list is built before any test body runs, when no item exists yet. The lambdas therefore
// capture nothing: they take the item as an argument and report through the global gSeen.
std::vector<EndCase> EndCases() {
    return {
        {"Move", [](GameObject& g) { return tween::Move(g.GetTransform(), kEnd, kDuration); },
         [](GameObject& g) { ExpectNear(g.GetTransform().Position(), kEnd, 1e-4f, "world position"); }},
        {"LocalMove", [](GameObject& g) { return tween::LocalMove(g.GetTransform(), kEnd, kDuration); },
         [](GameObject& g) { EXPECT_EQ(g.GetTransform().LocalPosition(), kEnd); }},
        {"Jump", [](GameObject& g) { return tween::Jump(g.GetTransform(), kEnd, 2.0f, 3, kDuration); },
         [](GameObject& g) { ExpectNear(g.GetTransform().Position(), kEnd, 1e-4f, "world position"); }},
        {"LocalJump",
         [](GameObject& g) { return tween::LocalJump(g.GetTransform(), kEnd, 2.0f, 1, kDuration); },
         [](GameObject& g) { EXPECT_EQ(g.GetTransform().LocalPosition(), kEnd); }},
        {"Rotate", [](GameObject& g) { return tween::Rotate(g.GetTransform(), kEndEuler, kDuration); },
         [](GameObject& g) {
             ExpectSameRotation(g.GetTransform().Rotation(), Quaternion::Euler(kEndEuler), "world rotation");
         }},
        {"LocalRotate",
         [](GameObject& g) { return tween::LocalRotate(g.GetTransform(), kEndEuler, kDuration); },
         [](GameObject& g) {
             ExpectSameRotation(g.GetTransform().LocalRotation(), Quaternion::Euler(kEndEuler),
                                "local rotation");
         }},
        {"Scale", [](GameObject& g) { return tween::Scale(g.GetTransform(), kEnd, kDuration); },
         [](GameObject& g) { EXPECT_EQ(g.GetTransform().LocalScale(), kEnd); }},
        {"PunchScale",
         [](GameObject& g) {
             return tween::PunchScale(g.GetTransform(), {0.3f, 0.3f, 0.3f}, kDuration, 2.0f, 0.5f);
         },
         [](GameObject& g) { EXPECT_EQ(g.GetTransform().LocalScale(), kStartScale); }},
        {"ShakeRotation",
         [](GameObject& g) {
             return tween::ShakeRotation(g.GetTransform(), kDuration, {15.0f, 15.0f, 15.0f});
         },
         [](GameObject& g) { EXPECT_EQ(g.GetTransform().LocalRotation(), kStartRotation); }},
        {"ShakeScale",
         [](GameObject& g) {
             return tween::ShakeScale(g.GetTransform(), kDuration, {1.0f, 1.0f, 1.0f});
         },
         [](GameObject& g) { EXPECT_EQ(g.GetTransform().LocalScale(), kStartScale); }},
        {"Float",
         [](GameObject& g) {
             // Needs the Spot that the test adds before it calls start.
             return tween::Float(g.GetComponent<Spot>(), 0.0f, 0.37f, kDuration,
                                 [](float v) { gSeen.f = v; });
         },
         [](GameObject&) { EXPECT_EQ(gSeen.f, 0.37f); }},
        {"Vector2",
         [](GameObject& g) {
             // An exact comparison with numbers like -3.3 and 812.1 leaves no room for
             // interpolation error: the last call has to deliver the target itself.
             return tween::Vector2(&g, {0, 0}, {-3.3f, 812.1f}, kDuration, [](Vector2 v) { gSeen.v2 = v; });
         },
         [](GameObject&) { EXPECT_EQ(gSeen.v2, Vector2(-3.3f, 812.1f)); }},
        {"Vector3",
         [](GameObject& g) {
             return tween::Vector3(&g, {}, kEnd, kDuration, [](Vector3 v) { gSeen.v3 = v; });
         },
         [](GameObject&) { EXPECT_EQ(gSeen.v3, kEnd); }},
        {"Color",
         [](GameObject& g) {
             return tween::Color(&g, Color::White(), Color(0.1f, 0.2f, 0.3f, 0.0f), kDuration,
                                 [](Color c) { gSeen.c = c; });
         },
         [](GameObject&) { EXPECT_EQ(gSeen.c, Color(0.1f, 0.2f, 0.3f, 0.0f)); }},
    };
}

TEST_P(TweenEndsOnTarget, ExactlyOnItsLastFrameThenCompletes) {
    // Clears what an earlier case or repeat wrote, so a setter that never ran cannot pass on old
    // values.
    gSeen = {};
    GameObject* parent = CreateObject("Parent");
    parent->GetTransform().SetPosition({5.0f, 1.0f, -2.0f});
    parent->GetTransform().SetRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
    parent->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject* item = CreateObject("Item", &parent->GetTransform());
    item->AddComponent<Spot>();
    // The start pose is set after parenting and in local terms, so the end checks can compare with
    // these constants directly.
    item->GetTransform().SetLocalPosition(kStartLocal);
    item->GetTransform().SetLocalRotation(kStartRotation);
    item->GetTransform().SetLocalScale(kStartScale);

    int completions = 0;
    uint64_t completedOnFrame = 0;
    const TweenHandle h = GetParam().start(*item).OnComplete([&] {
        ++completions;
        completedOnFrame = Time::FrameCount();
    });
    // 44 frames are 0.733 s, one short of the end.
    Steps(kDurationFrames - 1);
    EXPECT_TRUE(h.IsActive()) << "a 0.75 s tween still runs on frame 44";
    EXPECT_EQ(completions, 0);
    Steps(1);
    GetParam().expectEnd(*item);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOnFrame, static_cast<uint64_t>(kDurationFrames))
        << "a 0.75 s tween completes on frame 45";
    EXPECT_FALSE(h.IsActive());
    // Steps past the end to show that nothing writes the value or completes a second time.
    Steps(5);
    EXPECT_EQ(completions, 1) << "completion runs once";
    GetParam().expectEnd(*item);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EveryOperation, TweenEndsOnTarget, ::testing::ValuesIn(EndCases()),
                         [](const ::testing::TestParamInfo<EndCase>& c) { return c.param.name; });

// ---------------------------------------------------------------- jumps
TEST_F(TweenMotion, OneJumpOfOneSecondIsExactlyItsHeightAboveTheLineOnFrameThirty) {
    GameObject* plate = CreateObject("Plate");
    plate->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    tween::Jump(plate->GetTransform(), {4.0f, 1.0f, 0.0f}, 0.3f, 1, 1.0f);
    Steps(30);
    const Vector3 p = plate->GetTransform().Position();
    // Start and end are both at height 1, so the peak is 1 + 0.3. The arc follows plain time: at
    // mid-time the eased progress is already 0.75, which is past the middle of the path.
    EXPECT_NEAR(p.y, 1.3f, 1e-5f) << "the peak stands the jump power above the line at mid-time";
    // 4 * 0.75 = 3.
    EXPECT_NEAR(p.x, 3.0f, 1e-4f) << "the default ease (out quad) is three quarters along at mid-time";
    Steps(30);
    EXPECT_EQ(plate->GetTransform().Position(), Vector3(4.0f, 1.0f, 0.0f));
}

TEST_F(TweenMotion, EachHopPeaksAtItsMiddleAboveASlopingLine) {
    GameObject* box = CreateObject("Box");
    // Two hops over 1 s from height 0 to height 2 with a linear ease: the line is at 2t.
    tween::Jump(box->GetTransform(), {0.0f, 2.0f, 6.0f}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    const struct {
        int frame;
        // Height of the line plus the hop. Frame 15 is t = 0.25, where the line is at 0.5 and the
        // first hop adds its full 1. On frame 30 the hops meet and the box touches the line at 1.
        float height;
    } samples[] = {{15, 0.5f + 1.0f}, {30, 1.0f}, {45, 1.5f + 1.0f}};
    int frame = 0;
    for (const auto& s : samples) {
        // Frames in the table are absolute, so only the difference is stepped and the samples must
        // be in rising order.
        Steps(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(box->GetTransform().Position().y, s.height, 1e-4f) << "frame " << s.frame;
    }
}

// ---------------------------------------------------------------- rotations
TEST_F(TweenMotion, RotateTakesTheShortWayRound) {
    GameObject* worker = CreateObject("Worker");
    // From 350 to 10 is 20 degrees through zero, or 340 the other way.
    worker->GetTransform().SetEulerAngles({0.0f, 350.0f, 0.0f});
    tween::Rotate(worker->GetTransform(), {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 60; ++i) {
        world.Step(kFrame);
        const float yaw = worker->GetTransform().EulerAngles().y;
        // The yaw wraps at 360, so the allowed arc is two ranges joined at zero. A turn through
        // 180 would fail on its first frames outside them.
        EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << "yaw " << yaw << " on frame " << i + 1;
    }
    EXPECT_NEAR(worker->GetTransform().EulerAngles().y, 10.0f, 1e-3f);
}

// ---------------------------------------------------------------- punches and shakes
TEST_F(TweenMotion, APunchSwingsOutAlongThePunchAndElasticityBoundsTheSwingBack) {
    for (const float elasticity : {0.0f, 1.0f}) {
        // A new object for each elasticity, so the second pass also starts from scale one.
        GameObject* item = CreateObject("Ingredient");
        tween::PunchScale(item->GetTransform(), {0.5f, 0.5f, 0.5f}, 1.0f, 3.0f, elasticity);
        float highest = 1.0f;
        float lowest = 1.0f;
        for (int i = 0; i < 60; ++i) {
            world.Step(kFrame);
            // The punch is equal on all axes, so x stands for the three.
            highest = std::max(highest, item->GetTransform().LocalScale().x);
            lowest = std::min(lowest, item->GetTransform().LocalScale().x);
        }
        EXPECT_GT(highest, 1.3f) << "elasticity " << elasticity;
        // The start of 1 plus the punch of 0.5 is the limit.
        EXPECT_LE(highest, 1.5f) << "never beyond the punch";
        if (elasticity == 0.0f) {
            EXPECT_GE(lowest, 1.0f) << "without elasticity it never passes the start";
        } else {
            EXPECT_LT(lowest, 0.8f) << "full elasticity swings well past the start";
        }
        // Exact, with no tolerance: the last step has to restore the start and not merely come
        // close.
        EXPECT_EQ(item->GetTransform().LocalScale(), Vector3::One());
    }
}

// Samples of a bell's shake: the local rotation on every frame.
std::vector<Quaternion> ShakeBell(World& world, uint64_t seed) {
    // Seeded before the tween is made, so the draws begin at the same point in each call.
    Random::Seed(seed);
    GameObject* bell = CreateObject("Bell");
    bell->GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    tween::ShakeRotation(bell->GetTransform(), 0.5f, {15.0f, 15.0f, 15.0f}, 10.0f, 90.0f, true);
    std::vector<Quaternion> samples;
    // 30 frames are the whole 0.5 s, so the last sample is the shake's final pose.
    for (int i = 0; i < 30; ++i) {
        world.Step(kFrame);
        samples.push_back(bell->GetTransform().LocalRotation());
    }
    return samples;
}

TEST_F(TweenMotion, AShakeMovesWithinItsStrengthAndEndsWhereItBegan) {
    const std::vector<Quaternion> samples = ShakeBell(world, 11);
    const Quaternion start = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    float widest = 0.0f;
    // Takes the largest angle from rest, in degrees, over all samples.
    for (const Quaternion& q : samples) widest = std::max(widest, Angle(start, q));
    EXPECT_GT(widest, 3.0f) << "the bell visibly shakes";
    // The offsets are Euler vectors no longer than the 15 degree strength.
    EXPECT_LT(widest, 15.5f);
    EXPECT_EQ(samples.back(), start) << "a shake ends exactly where it began";
    // The second bell shakes in the same world after the first has finished. Exact equality holds
    // only if nothing else draws random numbers in between.
    EXPECT_EQ(ShakeBell(world, 11), samples) << "the same seed shakes the same way";
    EXPECT_NE(ShakeBell(world, 12), samples);
}

TEST_F(TweenMotion, AScaleShakeFadesOutAndKeepsStillOnAnAxisWithoutStrength) {
    GameObject* button = CreateObject("InventoryButton");
    tween::ShakeScale(button->GetTransform(), 1.0f, {0.5f, 0.5f, 0.0f}, 10.0f, 90.0f, true);
    float early = 0.0f;
    float late = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step(kFrame);
        // The button rests at scale one, so what is left is the shake alone.
        const Vector3 offset = button->GetTransform().LocalScale() - Vector3::One();
        EXPECT_LE(std::fabs(offset.x), 0.5f);
        EXPECT_LE(std::fabs(offset.y), 0.5f);
        EXPECT_EQ(offset.z, 0.0f) << "no strength on z, no shake on z";
        // The first 20 frames and the last 20 are compared by their largest offset. Single frames
        // would not do, as a shake can pass near its rest pose at any time.
        if (i < 20) early = std::max(early, offset.Length());
        if (i >= 40) late = std::max(late, offset.Length());
    }
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(late, early) << "fading out: the last third shakes less than the first";
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3::One());
}

// ---------------------------------------------------------------- easing
TEST(TweenEasing, CurvesStartAtZeroEndAtOneAndPassTheirMidpoints) {
    const struct {
        Ease ease;
        // Expected value at half time, which tells most of the curves apart: in-quad gives 0.5 *
        // 0.5 = 0.25, in-sine 1 - cos(45 degrees), about 0.293.
        float half;
    } cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
    };
    for (const auto& c : cases) {
        const int id = static_cast<int>(c.ease);
        // Both ends are compared exactly, since tweens are expected to land on their targets
        // without rounding.
        EXPECT_EQ(tween::Evaluate(c.ease, 0.0f), 0.0f) << "ease " << id;
        EXPECT_EQ(tween::Evaluate(c.ease, 1.0f), 1.0f) << "ease " << id;
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.half, 1e-6f) << "ease " << id;
        EXPECT_LT(tween::Evaluate(c.ease, 0.3f), tween::Evaluate(c.ease, 0.7f)) << "ease " << id;
    }
    // At half time in-out-quad equals linear, so the quarters tell them apart: 2 * 0.25^2 = 0.125,
    // and its mirror 1 - 0.125 = 0.875.
    EXPECT_NEAR(tween::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(tween::Evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
}

}  // namespace
