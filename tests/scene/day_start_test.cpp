// A new player's first day on the real scene: the sign is usable on a fresh start, and the day is
// started once the sign is open, whether the player opens it before or after the day's own start
// (scheduled 1 s after the restaurant loads).
#include <cmath>

#include "economy/day_night_cycle.h"
#include "player/interact_button.h"
#include "player/target_look_control.h"
#include "scene_fixture.h"
#include "upkeep/open_close_board.h"

namespace {

using engine::Vector3;
using game::DayNightCycle;
using game::OpenCloseBoard;
using scene_test::GameSceneTest;

class FirstDay : public GameSceneTest {
  protected:
    // Stands the player 1.5 m from the sign on the side it came from, looking at it.
    void FaceTheSign(const OpenCloseBoard& sign) {
        const Vector3 target = sign.GetTransform().Position();
        Vector3 away = Body().Position() - target;
        away.y = 0.0f;
        away = away.Normalized();
        const Vector3 feet{target.x + away.x * 1.5f, Body().Position().y, target.z + away.z * 1.5f};
        const float yaw = std::atan2(-away.x, -away.z) * engine::math::kRad2Deg;
        Teleport(feet, yaw);
        LookAt(target);
    }
    void PressInteract() {
        game::InteractButton& button = *Scene().uiComponents->interactButton;
        button.Press();
        button.Release();
    }
    // Frames since the restaurant's scene woke up (the day's own start is due 60 frames after it).
    int framesSinceLoad = scene_test::kSettleFrames;
    void RunTo(int frame) {
        Run(frame - framesSinceLoad);
        framesSinceLoad = frame;
    }
};

TEST_F(FirstDay, AFreshStartCanOpenTheRestaurantThroughTheSign) {
    OpenCloseBoard* sign = One<OpenCloseBoard>();
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(OpenCloseBoard::IsUsable()) << "a new player must be able to use the sign";
    EXPECT_EQ(sign->GetGameObject().Layer(), game::InteractableLayer()) << "the look ray can target it";

    FaceTheSign(*sign);
    Run(2);
    ASSERT_EQ(One<game::TargetLookControl>()->interactableObjectLooking.Get(), sign);
    EXPECT_TRUE(sign->IsFramed());
    PressInteract();
    EXPECT_TRUE(sign->isOpen) << "the restaurant opens on a new player's first day";
    EXPECT_FALSE(OpenCloseBoard::IsUsable()) << "an open sign is out of use until the next day";
}

TEST_F(FirstDay, ASignOpenedBeforeTheDaysOwnStartKeepsTheDayStartedAllDay) {
    OpenCloseBoard* sign = One<OpenCloseBoard>();
    DayNightCycle* cycle = Scene().dayNightCycle.Get();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(cycle, nullptr);
    FaceTheSign(*sign);
    RunTo(30);  // 0.5 s after load
    ASSERT_EQ(cycle->dayPart, DayNightCycle::DayParts::NotStarted);
    PressInteract();
    ASSERT_TRUE(sign->isOpen);
    EXPECT_EQ(cycle->dayPart, DayNightCycle::DayParts::Started);

    RunTo(2 * 60);
    EXPECT_EQ(DayNightCycle::DayPartName(cycle->dayPart), std::string("Started"))
        << "the day's own start at 1 s must not undo the open sign";
    RunTo(60 * 60);
    EXPECT_EQ(DayNightCycle::DayPartName(cycle->dayPart), std::string("Started"));
    EXPECT_GT(cycle->cycleTimer, 55.0f) << "the clock ran while the restaurant was open";
}

}  // namespace
