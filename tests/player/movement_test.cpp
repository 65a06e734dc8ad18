// The joystick, the move keys and the movement controller: output strength, speed easing and its
// exact stop, gravity, and what freezing holds still.
#include <cmath>

#include "engine/input/input.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Puts the player on the open sidewalk facing +X, with the output list emptied, so pushing the
// stick forward shows up as movement along x.
class Joystick : public PlayerInTheRestaurant {
  protected:
    void SetUp() override {
        PlayerInTheRestaurant::SetUp();
        StandOnTheSidewalk();
        press = stickPress;
        // Half of this size is how far the knob can travel. It is read from the scene, so the
        // tests follow the layout.
        ringSize = joystick->joystickBG->sizeDelta;
    }
    Vector2 press, ringSize;
};

struct TravelCase {
    const char* name;
    Vector2 travel;  // canvas units from the first touch
    float length;    // expected output length
};

class JoystickTravel : public Joystick, public ::testing::WithParamInterface<TravelCase> {};

// Under one canvas unit the output is the travel itself: (0.3, -0.4) has length 0.5 and stays so.
// From one unit on only the direction is left: (300, 300) becomes about (0.71, 0.71).
TEST_P(JoystickTravel, OutputIsShorterThanOneUnderOneUnitOfTravelAndAUnitVectorBeyond) {
    const TravelCase& c = GetParam();
    driver->PressAt(press);
    driver->DragTo(press + c.travel);
    // Calling back() on an empty list is undefined, so the test has to stop here if no output
    // came.
    ASSERT_FALSE(outputs.empty());
    const Vector2 out = outputs.back();
    EXPECT_NEAR(out.Length(), c.length, 1e-3f);
    EXPECT_NEAR(Dot(out.Normalized(), c.travel.Normalized()), 1.0f, 1e-3f)
        << "it points from the first touch to the finger";
    EXPECT_EQ(input->move, out) << "the output reaches the move input";
}

INSTANTIATE_TEST_SUITE_P(Travel, JoystickTravel,
                         ::testing::Values(TravelCase{"HalfAUnit", {0.5f, 0}, 0.5f},
                                           TravelCase{"ThreeQuartersDiagonal", {0.3f, -0.4f}, 0.5f},
                                           TravelCase{"JustOverOneUnit", {0, 1.2f}, 1.0f},
                                           TravelCase{"FarAcross", {300, 300}, 1.0f}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(Joystick, RingAppearsUnderTheFingerAndTheKnobStopsAtItsEdge) {
    RectTransform* ring = joystick->joystickBG.Get();
    RectTransform* knob = joystick->joystickHandle.Get();
    EXPECT_FALSE(ring->GetGameObject().ActiveSelf()) << "the ring is hidden until a finger lands";

    driver->PressAt(press);
    ASSERT_TRUE(ring->GetGameObject().ActiveSelf());
    EXPECT_NEAR(ring->Rect().Center().x, press.x, 0.01f);
    EXPECT_NEAR(ring->Rect().Center().y, press.y, 0.01f);

    driver->DragTo(press + Vector2{30, 0});
    // inputVector is the knob's share of the ring's radius, unlike the output sent to the move
    // input, which for the same 30 units is already a full unit vector.
    EXPECT_NEAR(joystick->inputVector.x, 30.0f / (ringSize.x / 2), 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.x, 30.0f, 1e-3f);

    // Further than the ring's radius, so both the share and the knob's offset have to be clamped.
    driver->DragTo(press + Vector2{0, -250});
    EXPECT_NEAR(joystick->inputVector.y, -1.0f, 1e-3f) << "the knob never leaves the ring";
    EXPECT_NEAR(knob->anchoredPosition.y, -ringSize.y / 2, 1e-3f);

    driver->ReleaseAt(press + Vector2{0, -250});
    EXPECT_FALSE(ring->GetGameObject().ActiveSelf());
    EXPECT_EQ(knob->anchoredPosition, Vector2::Zero());
    // The move input keeps the last output it was given, so the release has to send a final zero
    // or the player would walk on.
    EXPECT_EQ(outputs.back(), Vector2::Zero()) << "the release stops the walk";
    EXPECT_EQ(input->move, Vector2::Zero());
}

TEST_F(Joystick, ASecondFingerOnThePanelNeitherMovesNorReleasesTheStick) {
    driver->PressAt(press, 0);
    driver->DragTo(press + Vector2{0, 50}, 0);
    // The second finger lands inside the stick's own panel. The stick has to remember which finger
    // took it and ignore both the press and the release of this one.
    driver->PressAt(stickCorner, 1);
    driver->ReleaseAt(stickCorner, 1);
    EXPECT_EQ(input->move, Vector2(0, 1)) << "the first finger still holds the stick forward";
    driver->ReleaseAt(press + Vector2{0, 50}, 0);
    EXPECT_EQ(input->move, Vector2::Zero());
}

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    Vector2 stick;
    Vector2 expected;
};

class MoveKeys : public Joystick, public ::testing::WithParamInterface<KeyCase> {};

// Keys and stick are added first, and the sum is shortened only if it is longer than one. W with a
// stick of (1, 0) gives (1, 1), cut to about (0.71, 0.71), while Up against (0, -0.5) gives (0,
// 0.5) and is left alone.
TEST_P(MoveKeys, KeysAddToTheStickWithTheLengthClampedToOne) {
    const KeyCase& c = GetParam();
    // A pushed key stays held until it is pushed again with false, and the move input takes it in
    // at the next step.
    for (Key k : c.keys) InputSystem::Of(*world).PushKey(k, true);
    input->HoldStick(c.stick);
    world->Step(kFrame);
    EXPECT_NEAR(input->move.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(input->move.y, c.expected.y, 1e-4f);

    for (Key k : c.keys) InputSystem::Of(*world).PushKey(k, false);
    input->ReleaseStick();
    world->Step(kFrame);
    EXPECT_EQ(input->move, Vector2::Zero()) << "released keys and stick give (0, 0)";
}

const float kHalfRoot2 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveKeys,
    ::testing::Values(KeyCase{"W", {Key::W}, {}, {0, 1}}, KeyCase{"LeftArrow", {Key::Left}, {}, {-1, 0}},
                      KeyCase{"DiagonalIsNotFaster", {Key::S, Key::D}, {}, {kHalfRoot2, -kHalfRoot2}},
                      KeyCase{"OppositeKeysCancel", {Key::A, Key::D}, {}, {0, 0}},
                      KeyCase{"KeyPlusStick", {Key::W}, {1, 0}, {kHalfRoot2, kHalfRoot2}},
                      KeyCase{"KeyAgainstStick", {Key::Up}, {0, -0.5f}, {0, 0.5f}}),
    [](const auto& named) { return std::string(named.param.name); });

using Controller = Joystick;

// Controller is an alias of the Joystick fixture, so these tests also start on the sidewalk facing
// +X.
TEST_F(Controller, SpeedSettlesOnTheTargetAndSnapsToExactlyZeroAfterRelease) {
    input->HoldStick({0, 1});
    Run(1.0f);
    EXPECT_EQ(movement->_speed, movement->MoveSpeed) << "inside the 0.1 band it takes the target itself";
    EXPECT_NEAR(capsule->Velocity().x, movement->MoveSpeed, 0.05f) << "along the facing, +X";

    input->ReleaseStick();
    world->Step(kFrame);
    EXPECT_GT(movement->_speed, 0.0f) << "it slows down, it does not stop dead";
    int frames = 1;
    // The limit of 120 frames makes a speed that only creeps towards zero fail the test instead of
    // hanging it. The comparison with zero is exact because the last small remainder has to be
    // snapped away.
    while (movement->_speed != 0.0f && frames < 120) {
        world->Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(movement->_speed, 0.0f);
    EXPECT_LT(frames, 40) << "about 0.4 s of sliding";
    const Vector3 stopped = Feet();
    Run(0.5f);
    EXPECT_EQ(movement->_speed, 0.0f);
    EXPECT_NEAR(Distance(Feet(), stopped), 0.0f, 1e-4f);
}

struct PitchCase {
    const char* name;
    // A share of 1 gives maxPitch. A share of -1 gives -minPitch * -1, which is minPitch. At 0 the
    // view is level.
    float share;  // of the scene's limit: 1 the lowest look down, -1 the highest look up
};

class WalkAtPitch : public Joystick, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(WalkAtPitch, WalksOnTheLevelAtFullSpeedWhateverThePitch) {
    const float share = GetParam().share;
    rotation->SetLook(share > 0.0f ? maxPitch * share : -minPitch * share, 90.0f);  // facing +X
    // Lets the body settle before its standing height is taken as the reference.
    Run(0.2f);
    const float standing = Feet().y;
    input->HoldStick({0, 1});
    Run(1.0f);
    // Within one skin width: a pitched body's capsule rests on the floor without its skin until it moves.
    EXPECT_NEAR(Feet().y, standing, kSkin + 0.01f) << "walking neither lifts nor sinks the body";
    // Nearly the full distance for one second. If the pitch leaked into the walking direction,
    // part of the speed would go into the floor or the air and the distance would fall short.
    EXPECT_GT(Feet().x, 3.3f) << "close to full speed along the facing";
    EXPECT_NEAR(Feet().z, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Pitch, WalkAtPitch,
                         ::testing::Values(PitchCase{"LookingDown", 1.0f}, PitchCase{"Level", 0.0f},
                                           PitchCase{"LookingUp", -1.0f}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(Controller, ABodyInTheAirFallsAndLands) {
    player->GetTransform().SetPosition(kSidewalk + Vector3{0, 1.5f, 0});
    world->Step(kFrame);
    EXPECT_FALSE(movement->Grounded);
    Run(1.0f);
    // Feet() is measured from kSidewalk, which already includes the skin height, so a landed body
    // reads 0 and not the skin width.
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f) << "back on the sidewalk";
    EXPECT_TRUE(movement->Grounded);
}

TEST_F(Controller, WhileFrozenNeitherJoystickNorLookReactAndTheBodyHangsStill) {
    player->GetTransform().SetPosition(kSidewalk + Vector3{0, 1.5f, 0});
    player->StopControl();
    const float yaw = rotation->currentRotationY;

    // The stick is held by code as well as by touch. The joystick refusing the finger is therefore
    // not enough, and the movement controller itself has to stand still.
    input->HoldStick({0, 1});
    driver->PressAt(press);
    driver->DragTo(press + Vector2{0, 80}, 0, 5);
    driver->PressAt(lookPress, 1);
    driver->DragTo(lookPress + Vector2{300, -200}, 1, 10);
    Run(1.0f);

    EXPECT_TRUE(outputs.empty()) << "the joystick gave no output";
    EXPECT_FALSE(joystick->joystickBG->GetGameObject().ActiveSelf());
    EXPECT_EQ(rotation->currentRotationY, yaw);
    EXPECT_FALSE(scene->rotationActive);
    EXPECT_NEAR(Distance(Feet(), Vector3(0, 1.5f, 0)), 0.0f, 1e-4f) << "no fall, no walk";

    // The stick held by code is still in force, so the walk starts again with no new input.
    player->OpenControl();
    Run(1.0f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.02f) << "unfrozen, it falls and walks again";
    EXPECT_GT(Feet().x, 1.0f);
}

// Freezing blocks new input, but the end of a touch begun earlier still has to get through.
// Otherwise the move input would keep (0, 1) and the swipe would stay marked as held.
TEST_F(Controller, AFingerLiftedWhileFrozenStillEndsTheStickAndTheSwipe) {
    driver->PressAt(press, 0);
    driver->DragTo(press + Vector2{0, 40}, 0);
    driver->PressAt(lookPress, 1);
    ASSERT_EQ(input->move, Vector2(0, 1));
    ASSERT_TRUE(scene->rotationActive);

    player->StopControl();
    driver->ReleaseAt(press + Vector2{0, 40}, 0);
    driver->ReleaseAt(lookPress, 1);
    EXPECT_EQ(input->move, Vector2::Zero());
    EXPECT_FALSE(scene->rotationActive) << "taps must work again after the mode closes";

    player->OpenControl();
    const Vector3 before = Feet();
    Run(0.5f);
    EXPECT_NEAR(Distance(Feet(), before), 0.0f, 1e-3f) << "no walking on with no finger down";
}

TEST_F(Controller, HidingTheControlsMidTouchReleasesStickAndSwipe) {
    driver->PressAt(press, 0);
    driver->DragTo(press + Vector2{40, 0}, 0);
    driver->PressAt(lookPress, 1);
    // There is no step between this and the checks, so both panels have to let go at the moment
    // they are switched off.
    playerComponents->controller->SetActive(false);
    EXPECT_EQ(input->move, Vector2::Zero());
    EXPECT_FALSE(scene->rotationActive);

    // The driver's fingers are still down and lift while the panels are hidden, so the panels
    // never see these releases as their own.
    driver->Release(0);
    driver->Release(1);
    playerComponents->controller->SetActive(true);
    world->Step(kFrame);
    EXPECT_FALSE(joystick->joystickBG->GetGameObject().ActiveSelf())
        << "the ring does not come back on its own";
}

}  // namespace
}  // namespace player_test
