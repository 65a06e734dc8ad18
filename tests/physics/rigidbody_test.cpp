// Rigid bodies: falling, resting, stacking, throwing, force modes, kinematic bodies, bodies added and
// removed at run time (product boxes get a body when dropped and lose it when picked up).
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Mode = Rigidbody::ForceMode;

constexpr float kRestSpeed = 0.05f;  // m/s: slower than this counts as resting

// Checks spin as well as speed, since a box turning in place is not at rest. It does not ask for
// sleep, which may come later.
bool Resting(const Rigidbody& body) {
    return body.Velocity().Length() < kRestSpeed && body.AngularVelocity().Length() < 0.1f;
}

class Rigidbodies : public PhysicsTest {};

TEST_F(Rigidbodies, ADroppedBoxComesToRestOnTheFloorWithinTwoSeconds) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 1.5f, 0});
    Run(2.0f);
    EXPECT_TRUE(Resting(*box)) << "speed " << box->Velocity().Length();
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.02f)
        << "a 0.5 m box rests with its centre 0.25 m up";
    Run(1.0f);
    EXPECT_TRUE(box->IsSleeping()) << "a box left alone on the floor falls asleep";
}

TEST_F(Rigidbodies, ThreeBoxesCreatedAtOnePointSeparateAndAllRest) {
    Floor();
    std::vector<Rigidbody*> boxes;
    // The centres coincide exactly, so the boxes start fully overlapped and the physics has to
    // find a direction in which to part them.
    for (int i = 0; i < 3; ++i) boxes.push_back(DynamicBox("Box" + std::to_string(i), {0, 1.0f, 0}));
    Run(4.0f);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(Resting(*boxes[i])) << "box " << i << " still moves at " << boxes[i]->Velocity().Length();
        EXPECT_GT(boxes[i]->GetTransform().Position().y, 0.2f) << "box " << i << " sank into the floor";
        // Starting at i + 1 visits each pair once and skips a box against itself. Two 0.5 m boxes
        // touching face to face have centres 0.5 m apart, so 0.45 leaves 5 cm of slack.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const float apart =
                Distance(boxes[i]->GetTransform().Position(), boxes[j]->GetTransform().Position());
            EXPECT_GT(apart, 0.45f) << "boxes " << i << " and " << j << " still overlap";
        }
    }
}

TEST_F(Rigidbodies, ABoxThrownWithForce500AlongZTravelsForwardBeforeResting) {
    Floor();
    // As the game throws a box from the hands: a body added and pushed in the same frame.
    Rigidbody* box = DynamicBox("Box", {0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, 2.0f);
    // No step has run since the body was added, so the force has to be kept until the body's first
    // step: 500 / 2 x 0.02 = 5 m/s.
    box->AddForce({0, 0, 500}, Mode::Force);
    Run(0.1f);
    EXPECT_GT(box->Velocity().z, 3.0f) << "500 N for one 0.02 s step gives a 2 kg box 5 m/s";
    Run(5.0f);
    const Vector3 p = box->GetTransform().Position();
    EXPECT_TRUE(Resting(*box));
    EXPECT_GT(p.z, 2.0f) << "the box lands and slides well ahead of the thrower";
    EXPECT_NEAR(p.x, 0.0f, 0.3f) << "a push along +Z keeps the box on its line";
}

struct ForceCase {
    const char* name;
    Mode mode;
    float expectedSpeed;  // m/s after one fixed step, for 10 units on a 2 kg body
};

class ForceModes : public Rigidbodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsTheirUnitsSay) {
    const ForceCase& c = GetParam();
    // The mass is 2 kg because at 1 kg Force would equal Acceleration, and Impulse would equal
    // VelocityChange. Gravity is off so that the box stays clear in the air.
    Rigidbody* body = DynamicBox("Box", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 2.0f);
    body->useGravity = false;
    OneFixedStepFrame();
    body->AddForce({10, 0, 0}, c.mode);
    OneFixedStepFrame();
    EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-3f);
    // A second step without a new push: a force still held would double the Force case from 0.1 to
    // 0.2 m/s.
    OneFixedStepFrame();
    EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-3f) << "a force acts for one step only";
}

// The expected speeds are 0.1, 0.2, 5 and 10 m/s. Force and Impulse divide by the mass; Force and
// Acceleration also multiply by the step. The 0.02 is written out, so a different fixed step would
// need new values here.
INSTANTIATE_TEST_SUITE_P(Rigidbodies, ForceModes,
                         ::testing::Values(ForceCase{"Force", Mode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", Mode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", Mode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", Mode::VelocityChange, 10.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Rigidbodies, DragSlowsABodyByDragTimesItsSpeedPerSecond) {
    Rigidbody* body = DynamicBox("Box", {0, 5, 0});
    body->useGravity = false;
    body->drag = 1.0f;
    body->SetVelocity({5, 0, 0});
    // 60 frames cover 50 fixed steps of 0.02 s. One step more or less would shift the result by
    // about 0.04 m/s, which the tolerance of 0.05 still admits.
    Run(1.0f);
    // 50 steps of 1 / (1 + 1 x 0.02): 5 m/s becomes 1.86 m/s.
    EXPECT_NEAR(body->Velocity().x, 5.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST_F(Rigidbodies, AKinematicBodyFollowsItsTransformAndPushesBoxesAside) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 0.25f, 0});
    Rigidbody* paddle = DynamicBox("Paddle", {-2, 0.5f, 0}, {0.2f, 1.0f, 2.0f});
    paddle->isKinematic = true;
    Run(0.5f);
    EXPECT_NEAR(paddle->GetTransform().Position().y, 0.5f, 1e-4f) << "gravity does not move a kinematic body";
    // The paddle advances a little before each frame instead of jumping, so it meets the box on
    // the way. It covers 90 x 0.03 = 2.7 m, from x = -2 to 0.7, and its front face reaches the
    // box's side at x = -0.25.
    for (int i = 0; i < 90; ++i) {
        paddle->GetTransform().Translate({0.03f, 0, 0});  // 1.8 m/s
        world->Step(kFrame);
    }
    EXPECT_GT(box->GetTransform().Position().x, 0.3f) << "the paddle swept the box along";
    EXPECT_GT(box->GetTransform().Position().x, paddle->GetTransform().Position().x)
        << "and did not pass through it";
}

TEST_F(Rigidbodies, AColliderGivenABodyDropsAndLosesItsMotionWhenTheBodyGoes) {
    Floor();
    BoxCollider* box = StaticBox("Box", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    Run(0.5f);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 2.0f) << "a collider without a body is static";
    Rigidbody* body = box->GetGameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(box->AttachedRigidbody(), body);
    Run(0.3f);
    const float falling = box->GetTransform().Position().y;
    EXPECT_LT(falling, 1.8f) << "with a body it falls";
    // Removes the component alone; the object and its collider remain. Had the box kept its
    // falling speed, it would reach the floor within the next half second.
    Destroy(body);
    Run(0.5f);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_NEAR(box->GetTransform().Position().y, falling, 0.1f) << "without its body it stays where it was";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 5, 0}, Vector3::Down()}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider, box) << "the collider stayed in the world as a static one";
}

TEST_F(Rigidbodies, ASleepingBoxFallsWhenCodeMovesWhatHoldsItUp) {
    Floor();
    // The shelf's top is at 1.05, exactly where the underside of the box below starts (1.3 -
    // 0.25), so the box settles without a drop.
    BoxCollider* shelf = StaticBox("Shelf", {0, 1, 0}, {1, 0.1f, 1});
    Rigidbody* box = DynamicBox("Box", {0, 1.3f, 0});
    Run(2.0f);
    // The test means something only if the box is asleep here: a sleeping body is not simulated,
    // so moving the shelf has to wake it.
    ASSERT_TRUE(box->IsSleeping());
    shelf->GetTransform().SetPosition({5, 1, 0});  // the shelf is carried away
    Run(1.0f);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.02f) << "the box does not hang in the air";
}

TEST_F(Rigidbodies, FrozenRotationKeepsAFallingBoxUpright) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 1, 0});
    box->GetTransform().SetEulerAngles({0, 0, 30});
    // Set before the first step, so that no rotation creeps in. Without it, landing on an edge
    // would tip the box onto a face.
    box->constraints = Rigidbody::FreezeRotation;
    Run(1.5f);
    EXPECT_NEAR(box->GetTransform().EulerAngles().z, 30.0f, 0.1f) << "it lands on an edge and stays tilted";
    EXPECT_NEAR(box->Velocity().Length(), 0.0f, kRestSpeed);
}

TEST_F(Rigidbodies, ACollisionEnterReachesBothSidesOnceWithTheOtherColliderAndFacingNormals) {
    BoxCollider* floor = Floor();
    Rigidbody* box = DynamicBox("Box", {0, 1, 0});
    // Both logs are attached before any step runs, so the first contact cannot be missed.
    auto* floorLog = floor->GetGameObject().AddComponent<ContactLog>();
    auto* boxLog = box->GetGameObject().AddComponent<ContactLog>();
    Run(2.0f);
    // The counts are asserted before entries[0] is read below. Exactly one in two seconds also
    // means that settling on the floor raises no further enters.
    ASSERT_EQ(boxLog->Count(ContactLog::Entry::Kind::Collision), 1) << "one landing, one enter";
    ASSERT_EQ(floorLog->Count(ContactLog::Entry::Kind::Collision), 1);
    const Collision& heardByBox = boxLog->entries[0].collision;
    EXPECT_EQ(heardByBox.collider, floor);
    EXPECT_EQ(heardByBox.rigidbody, nullptr) << "the floor has no body";
    EXPECT_GT(heardByBox.normal.y, 0.9f) << "the box hears a normal pointing up, away from the floor";
    // The velocity is the other side's minus the hearer's own: 0 - (-v) = +v for the falling box.
    // A drop of 0.75 m gives nearly 4 m/s, so 3 leaves some margin.
    EXPECT_GT(heardByBox.relativeVelocity.y, 3.0f) << "the floor rushes up at the falling box";
    const Collision& heardByFloor = floorLog->entries[0].collision;
    EXPECT_EQ(heardByFloor.rigidbody, box);
    // The same contact with its normal reversed, since each side hears the direction that points
    // from the other towards itself.
    EXPECT_LT(heardByFloor.normal.y, -0.9f);
    EXPECT_NEAR(heardByFloor.point.y, 0.0f, 0.05f) << "the contact lies on the floor's top";
}

}  // namespace
}  // namespace physics_test
