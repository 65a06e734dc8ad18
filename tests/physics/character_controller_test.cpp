// The player's character controller: walls, steps, slopes, falling, velocity, switching it off.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Drives a character controller through small box worlds and checks where its feet end up, whether
// it is grounded and what velocity it reports. Walk imitates a game loop, one Move and then one
// world step per frame, and carries the vertical speed over between frames and between calls.
// Expected positions rest on the capsule stopping a skin's width from surfaces, so radius 0.5 and
// skin 0.08 act as one grown radius of 0.58. Steps and Slopes repeat one walk over cases on both
// sides of the controller's limits.
constexpr float kSkin = 0.08f;
constexpr float kRadius = 0.5f;
constexpr float kGravity = -15.0f;      // the game's controller pulls this hard, m/s^2
constexpr float kGroundedPull = -2.0f;  // m/s, the game's vertical speed while grounded

class Controllers : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject* body = CreateObject("Player");
        body->GetTransform().SetPosition({0, kSkin, 0});
        player = body->AddComponent<CharacterController>();
        // With a height of 2 this centre puts the capsule's bottom at the transform, so the
        // object's position is its feet. They start one skin up because that is where they rest on
        // a floor at y = 0.
        player->center = {0, 1, 0};
        player->radius = kRadius;
        player->height = 2.0f;
        player->skinWidth = kSkin;
        player->stepOffset = 0.3f;
        player->slopeLimit = 45.0f;
    }
    // Walks as the game's controller does: horizontal speed plus accumulated gravity, one Move a frame.
    void Walk(Vector3 velocity, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            // The downward speed kept on the ground presses each Move about 3 cm into the floor,
            // so contact is found again. In the air the speed grows by 15 / 60 = 0.25 m/s a frame:
            // -2, -2.25, -2.5.
            vertical = player->IsGrounded() ? kGroundedPull : vertical + kGravity * kFrame;
            player->Move(velocity * kFrame + Vector3{0, vertical * kFrame, 0});
            // Sticky across calls: one airborne frame sets it and Walk does not clear it.
            if (!player->IsGrounded()) wasAirborne = true;
            world->Step(kFrame);
        }
    }
    Vector3 Feet() const { return player->GetTransform().Position(); }

    CharacterController* player = nullptr;
    float vertical = 0.0f;
    bool wasAirborne = false;
};

TEST_F(Controllers, StopsAtAWallItHitsHeadOn) {
    Floor();
    StaticBox("Wall", {0, 1.5f, 3}, {10, 3, 1});  // near face at z = 2.5
    Walk({0, 0, 4}, 1.5f);
    EXPECT_NEAR(Feet().z, 2.5f - kRadius - kSkin, 0.01f) << "it stops one skin short of the wall";
    EXPECT_NEAR(Feet().x, 0.0f, 1e-3f) << "head on, there is nothing to slide along";
    EXPECT_NEAR(Feet().y, kSkin, 0.01f);
    EXPECT_TRUE(player->LastFlags() & CharacterController::Sides);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_LT(player->Velocity().Horizontal().Length(), 0.05f) << "pressed against the wall it does not move";
}

TEST_F(Controllers, SlidesAlongAWallItMeetsAtAnAngle) {
    Floor();
    StaticBox("Wall", {0, 1.5f, 3}, {20, 3, 1});
    const float speed = 4.0f;
    // Each axis gets 4 * 0.707 = 2.83 m/s, so z reaches its stop at 1.92 after about 0.7 s while x
    // runs on to about 2.83.
    Walk(Vector3{1, 0, 1}.Normalized() * speed, 1.0f);
    EXPECT_NEAR(Feet().z, 2.5f - kRadius - kSkin, 0.01f);
    EXPECT_GT(Feet().x, 2.5f) << "the part of the motion along the wall is kept";
    EXPECT_NEAR(player->Velocity().x, speed * std::sqrt(0.5f), 0.1f);
}

struct StepCase {
    const char* name;
    float height;  // metres
    bool climbs;
};

class Steps : public Controllers, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, AStepBelowTheStepOffsetIsClimbedAndAHigherOneBlocks) {
    const StepCase& c = GetParam();
    Floor();
    StaticBox("Step", {0, c.height / 2, 4}, {10, c.height, 4});  // from z = 2 to 6
    // Two seconds at 2 m/s would end at z = 4 if nothing blocked, well past the step's front edge
    // and short of its far end at 6.
    Walk({0, 0, 2}, 2.0f);
    if (c.climbs) {
        EXPECT_GT(Feet().z, 3.0f) << "it walked onto the step";
        EXPECT_NEAR(Feet().y, c.height + kSkin, 0.01f) << "and stands on its top";
        EXPECT_TRUE(player->IsGrounded());
    } else {
        // The grown capsule's lower cap (radius 0.58, centre 0.58 up) rests against the step's top edge.
        const float grown = kRadius + kSkin;
        // For the 0.45 m crate the rise is 0.13, so the centre stops sqrt(0.58 * 0.58 - 0.13 *
        // 0.13) = 0.565 before the edge, at z = 1.435.
        const float rise = grown - c.height;
        EXPECT_NEAR(Feet().z, 2.0f - std::sqrt(grown * grown - rise * rise), 0.01f)
            << "it stops at the step's edge";
        EXPECT_NEAR(Feet().y, kSkin, 0.01f);
    }
}

// The cases bracket the fixture's step offset of 0.3 m. The case name becomes the test's suffix,
// so it must be unique and hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Controllers, Steps,
                         ::testing::Values(StepCase{"Kerb20cm", 0.2f, true},
                                           StepCase{"Stair28cm", 0.28f, true},
                                           StepCase{"Crate45cm", 0.45f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class Slopes : public Controllers, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalkableSlopesAreClimbedAndSteeperOnesRefused) {
    const SlopeCase& c = GetParam();
    Floor();
    // A slab whose top face rises towards +Z from the floor at z = 2.
    const float a = c.degrees * math::kDeg2Rad;
    const Quaternion tilt = Quaternion::AngleAxis(-c.degrees, Vector3::Right());
    const Vector3 up = tilt * Vector3::Up();
    const Vector3 uphill{0, std::sin(a), std::cos(a)};
    // From the foot at z = 2 the centre lies half the length (4 m) uphill and half the thickness
    // (0.1 m) below the face, which puts the top face's lower edge exactly on the floor at z = 2.
    BoxCollider* ramp = StaticBox("Ramp", Vector3{0, 0, 2} + uphill * 4.0f - up * 0.1f, {10, 0.2f, 8});
    ramp->GetTransform().SetRotation(tilt);
    Walk({0, 0, 2}, 3.0f);
    if (c.climbs) {
        EXPECT_GT(Feet().y, 1.0f) << "it walked up the ramp";
    } else {
        EXPECT_LT(Feet().y, 0.2f) << "it did not get up the ramp";
        EXPECT_LT(Feet().z, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Controllers, Slopes,
                         ::testing::Values(SlopeCase{"Ramp30", 30.0f, true}, SlopeCase{"Ramp44", 44.0f, true},
                                           SlopeCase{"Ramp60", 60.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Controllers, WalksThroughADoorwayWhoseLintelLeavesNoRoomForAStepLift) {
    Floor();
    // A doorway 1.2 m wide whose lintel stands 2.2 m high: the capsule (2 m, resting a skin above
    // the floor) fits under it, but not lifted by a whole step on top.
    StaticBox("Left", {-1.1f, 1.5f, 3}, {1.0f, 3, 0.3f});
    StaticBox("Right", {1.1f, 1.5f, 3}, {1.0f, 3, 0.3f});
    StaticBox("Lintel", {0, 2.6f, 3}, {1.2f, 0.8f, 0.3f});
    // At rest the capsule's top is at 0.08 + 2 = 2.08, or 2.16 with the skin, just under the
    // lintel at 2.2; raised by the 0.3 step offset it would reach 2.38.
    Walk({0, 0, 3}, 2.0f);
    EXPECT_GT(Feet().z, 4.0f) << "it passes under the lintel instead of stopping at it";
    EXPECT_NEAR(Feet().y, kSkin, 0.02f);
}

TEST_F(Controllers, FallsUnderGravityWhenNoGroundIsUnderIt) {
    StaticBox("Ledge", {0, -0.5f, -1}, {4, 1, 4});  // top at 0, ends at z = 1
    StaticBox("Yard", {0, -3.5f, 5}, {20, 1, 20});  // top at -3
    // This covers 0.6 m, so the centre is still over the ledge, which ends at z = 1.
    Walk({0, 0, 2}, 0.3f);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_FALSE(wasAirborne);
    Walk({0, 0, 2}, 2.0f);
    EXPECT_TRUE(wasAirborne) << "it left the ledge and fell";
    EXPECT_NEAR(Feet().y, -3.0f + kSkin, 0.01f) << "and landed on the yard";
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(Controllers, VelocityIsTheDisplacementOfTheLastMoveOverTheFrame) {
    Floor();
    world->Step(kFrame);  // the game moves from its per-frame step, inside a frame of 1/60 s
    player->Move({0.05f, -0.01f, 0});
    EXPECT_NEAR(player->Velocity().x, 0.05f * 60.0f, 1e-3f);
    EXPECT_NEAR(player->Velocity().y, 0.0f, 0.1f)
        << "the floor took the downward 0.6 m/s (sweeps settle within 1 mm)";
    world->Step(kFrame);
    player->Move({0, -0.01f, 0});
    EXPECT_NEAR(player->Velocity().Horizontal().Length(), 0.0f, 1e-4f);
}

TEST_F(Controllers, SwitchedOffItLeavesTheWorldAndCodeMovesTheBodyFreely) {
    Floor();
    StaticBox("Counter", {0, 0.5f, 2}, {2, 1, 1});
    const Ray down{{0, 5, 0}, Vector3::Down()};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider, player) << "rays hit the player's capsule";
    player->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(down, 10, kAllLayers, hit));
    EXPECT_NE(hit.collider, player);
    EXPECT_EQ(player->Move({0, 0, 1}), CharacterController::None)
        << "a switched-off controller does not move";
    player->GetTransform().SetPosition({0, 0.3f, 2});  // into the counter, as the kitchen code does
    world->Step(kFrame);
    EXPECT_EQ(player->GetTransform().Position(), (Vector3{0, 0.3f, 2}));
    player->GetTransform().SetPosition({0, kSkin, 0});
    player->SetEnabled(true);
    // No step comes between switching on and this ray, so the capsule must be back in the world at
    // once.
    ASSERT_TRUE(Physics::Raycast(down, 10, kAllLayers, hit));
    EXPECT_EQ(hit.collider, player) << "switched on again, it is back where the body is";
}

}  // namespace
}  // namespace physics_test
