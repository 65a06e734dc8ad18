// The look area: pitch limits, a yaw that never jumps, the reset after a turn by code, and the
// scripted aim.
#include <cmath>

#include "player_fixture.h"

namespace player_test {
namespace {

class Look : public PlayerInTheRestaurant {
  protected:
    void SetUp() override {
        PlayerInTheRestaurant::SetUp();
        // A canvas point on the scene's look panel, clear of the buttons over it.
        const UIRect panel = rotation->containerRect->Rect();
        lookPress = {panel.Center().x, panel.Center().y};
        minPitch = rotation->minYAngle;
        maxPitch = rotation->maxYAngle;
        // Every test starts level at yaw 0 instead of the way the scene faces the player, so the
        // expected angles can be plain numbers.
        rotation->SetLook(0.0f, 0.0f);
    }
    // The body's forward, level part.
    Vector3 Facing() const { return player->GetTransform().Forward().Horizontal().Normalized(); }

    // These hide the base fixture's members of the same names, so this SetUp has to fill them
    // itself.
    Vector2 lookPress;
    float minPitch = 0.0f, maxPitch = 0.0f;  // degrees, the scene's limits
};

TEST_F(Look, PitchFollowsTheSwipeAndNeverLeavesItsLimits) {
    driver->PressAt(lookPress);
    EXPECT_TRUE(scene->rotationActive) << "a look touch marks the swipe as held";
    driver->DragTo(lookPress + Vector2{0, -10});
    EXPECT_GT(rotation->currentRotationX, 0.0f) << "a swipe downwards raises the pitch (looks down)";

    Vector2 finger = lookPress + Vector2{0, -10};
    float highest = rotation->currentRotationX;
    // 400 units of swipe push well into the limit. The highest value is tracked on every frame, so
    // an overshoot that is corrected later still fails.
    for (int i = 0; i < 40; ++i) {
        finger.y -= 10.0f;
        driver->DragTo(finger);
        highest = std::max(highest, rotation->currentRotationX);
    }
    EXPECT_LE(highest, maxPitch);
    EXPECT_NEAR(rotation->currentRotationX, maxPitch, 0.5f);

    float lowest = rotation->currentRotationX;
    // Twice as many steps as before, because the pitch now has to cross the whole range from one
    // limit to the other.
    for (int i = 0; i < 80; ++i) {
        finger.y += 10.0f;
        driver->DragTo(finger);
        lowest = std::min(lowest, rotation->currentRotationX);
    }
    EXPECT_GE(lowest, minPitch);
    EXPECT_NEAR(rotation->currentRotationX, minPitch, 0.5f);

    driver->ReleaseAt(finger);
    EXPECT_FALSE(scene->rotationActive);
}

TEST_F(Look, WithAPitchPivotTheBodyStaysUprightAndTheEyeStaysPut) {
    // With a pivot set, pitch goes to the camera object and the body takes only the yaw.
    rotation->pitchPivot = &camera->GetGameObject();
    const Vector3 eyeBefore = Eye();
    rotation->SetLook(45.0f, 90.0f);
    EXPECT_NEAR(player->GetTransform().EulerAngles().x, 0.0f, 1e-3f)
        << "the body only turns about the vertical";
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(Distance(Eye(), eyeBefore), 0.0f, 1e-4f) << "the eye does not swing around the feet";
    // At 45 degrees down the forward vector's y is -sin 45, about -0.71.
    EXPECT_LT(camera->GetTransform().Forward().y, -0.6f) << "the camera looks down";
    // The reset reads the angles back from the transforms, so it has to take the pitch from the
    // pivot and the yaw from the body to get 45 and 90 again.
    rotation->ResetForOnboarding();
    EXPECT_NEAR(rotation->currentRotationX, 45.0f, 1e-3f);
    EXPECT_NEAR(rotation->currentRotationY, 90.0f, 1e-3f);
}

TEST_F(Look, YawPassesThrough180WithoutAJump) {
    rotation->SetLook(0.0f, 170.0f);
    driver->PressAt(lookPress);
    Vector2 finger = lookPress;
    float previousYaw = rotation->currentRotationY;
    Vector3 previousFacing = Facing();
    for (int i = 0; i < 30; ++i) {
        finger.x += 2.0f;
        driver->DragTo(finger);
        const float yaw = rotation->currentRotationY;
        // A yaw wrapped at 180 would drop by almost 360 in one frame and fail here. The body's
        // facing is checked separately, since the number could be smooth while the body jumps.
        EXPECT_GE(yaw, previousYaw) << "frame " << i;
        EXPECT_LT(yaw - previousYaw, 3.0f) << "frame " << i;
        EXPECT_LT(Angle(previousFacing, Facing()), 3.0f) << "the body turns smoothly at frame " << i;
        previousYaw = yaw;
        previousFacing = Facing();
    }
    EXPECT_GT(rotation->currentRotationY, 190.0f) << "the yaw is kept unwrapped past 180";
    driver->ReleaseAt(finger);
}

TEST_F(Look, TheViewStopsWhenTheFingerRests) {
    driver->PressAt(lookPress);
    driver->DragTo(lookPress + Vector2{40, 0}, 0, 4);
    EXPECT_GT(rotation->currentRotationY, 0.0f);
    const float yaw = rotation->currentRotationY;
    Run(0.5f);  // the finger stays down and still: no drag events
    // Exact equality: no leftover velocity may turn the view once drag events stop.
    EXPECT_EQ(rotation->currentRotationY, yaw);
}

TEST_F(Look, AfterAResetAtYaw270TheYawReadsMinus90AndTheNextSwipeContinuesFromThere) {
    // Turned by code: yaw 270 on the body, pitch 350 (10 up) where the scene keeps it.
    if (GameObject* pivot = rotation->pitchPivot.Get()) {
        player->GetTransform().SetEulerAngles({0.0f, 270.0f, 0.0f});
        pivot->GetTransform().SetLocalEulerAngles({350.0f, 0.0f, 0.0f});
    } else {
        player->GetTransform().SetEulerAngles({350.0f, 270.0f, 0.0f});
    }
    // The reset takes over the angles set by code as signed values: 270 - 360 = -90 and 350 - 360
    // = -10. Without it the next swipe would go on from the 0, 0 given by SetLook.
    rotation->ResetForOnboarding();
    EXPECT_NEAR(rotation->currentRotationY, -90.0f, 1e-3f);
    EXPECT_NEAR(rotation->currentRotationX, -10.0f, 1e-3f);
    EXPECT_EQ(rotation->velocityX, 0.0f);
    EXPECT_EQ(rotation->velocityY, 0.0f);

    const Vector3 before = Facing();
    driver->PressAt(lookPress);
    // A swipe of only 4 units, so the yaw should move by less than 5 degrees. A larger change
    // means the old angles came back.
    driver->DragTo(lookPress + Vector2{4, 0});
    EXPECT_GT(rotation->currentRotationY, -90.0f);
    EXPECT_LT(rotation->currentRotationY, -85.0f);
    EXPECT_LT(Angle(before, Facing()), 5.0f) << "no snap back to the old orientation";
    driver->ReleaseAt(lookPress + Vector2{4, 0});
}

TEST_F(Look, LookAtPointAimsTheCameraRayAtTheTargetWithinThePitchLimits) {
    const Vector3 target{2.0f, 0.5f, 4.0f};
    LookAt(target);
    const Vector3 toTarget = (target - Eye()).Normalized();
    EXPECT_NEAR(Dot(camera->GetTransform().Forward(), toTarget), 1.0f, 1e-5f);

    // The small forward part keeps the heading defined. The wanted pitch is about 89.4 degrees,
    // and the exact comparison below holds because clamping gives the limit itself.
    LookAt(Eye() + Vector3{0.0f, -10.0f, 0.1f});  // straight down
    EXPECT_EQ(rotation->currentRotationX, maxPitch);
}

}  // namespace
}  // namespace player_test
