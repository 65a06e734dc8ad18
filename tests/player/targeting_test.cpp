// The look ray and the station protocol: which frame operations run, in which order and when; the
// interact button; direct touches and what forbids them.
#include "player/click_controller.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using Log = std::vector<std::string>;

// Sets up station A straight ahead and station B 45 degrees to the right, then looks at neither
// for one frame and empties the log. Each test therefore starts with no target and logs only what
// it causes itself.
class Targeting : public PlayerInTheRestaurant {
  protected:
    void SetUp() override {
        PlayerInTheRestaurant::SetUp();
        // The scene stands the player facing +z into the dining room.
        ahead = Eye() + Vector3{0.0f, 0.0f, 3.0f};    // a station 3 m in front of the eye
        right = Eye() + Vector3{3.0f, 0.0f, 3.0f};    // one to the front right
        behind = Eye() + Vector3{0.0f, 10.0f, 0.1f};  // the ceiling: nothing to look at
        a = Station("A", ahead);
        b = Station("B", right);
        LookAt(behind);
        world->Step(kFrame);
        log.clear();
    }
    // Points the view and runs the frame in which the ray sees it.
    void LookAndStep(Vector3 point) {
        // Turning the view does not choose a target by itself. The ray is cast during the step, so
        // both calls are needed.
        LookAt(point);
        world->Step(kFrame);
    }
    Image* Icon() const { return interactButton->image.Get(); }
    bool HighlightShown() const { return interactButton->outline->ActiveSelf(); }

    SpyStation* a = nullptr;
    SpyStation* b = nullptr;
    Vector3 ahead, right, behind;
};

TEST_F(Targeting, TurningFromAToBClosesAThenAsksAndFramesBInOneFrame) {
    LookAndStep(ahead);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open"}));
    EXPECT_TRUE(a->IsFramed());
    EXPECT_EQ(a->outline->color, Color(0, 1, 0, 1)) << "the creation step colours the frame opaque green";
    EXPECT_EQ(Icon()->sprite.name, "bell");
    EXPECT_TRUE(HighlightShown());

    log.clear();
    LookAndStep(right);
    // The old station is closed before the new one is asked, all in one step. The other order
    // would leave two stations framed for a moment and let A's closing undo what B had just put on
    // the button.
    EXPECT_EQ(log, (Log{"A.Close", "B.Condition", "B.Open"}));
    EXPECT_FALSE(a->IsFramed());
    EXPECT_TRUE(b->IsFramed());
    // Both fields name B once the change is done, so the next frame sees no change and asks
    // nothing.
    EXPECT_EQ(look->interactableObjectLooking, b);
    EXPECT_EQ(look->interactableObjectLastLooking, b);
}

TEST_F(Targeting, LookingAtAAwayAndBackClosesAndReframesAOnlyWhenTheTargetChanges) {
    LookAndStep(ahead);
    Run(0.5f);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open"})) << "a steady target is not asked again every frame";

    LookAndStep(behind);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open", "A.Close"}));
    EXPECT_FALSE(a->IsFramed());
    EXPECT_EQ(Icon()->sprite.name, "hand") << "the button shows its own icon again";
    EXPECT_FALSE(HighlightShown());
    EXPECT_EQ(look->interactableObjectLooking, nullptr);
    // The last target is cleared as well, so coming back to A counts as a new target and its
    // condition is asked again.
    EXPECT_EQ(look->interactableObjectLastLooking, nullptr);

    LookAndStep(ahead);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open", "A.Close", "A.Condition", "A.Open"}));
    EXPECT_TRUE(a->IsFramed());
}

TEST_F(Targeting, AStationOnLayerZeroOrACollidermWithoutAStationIsNothingToLookAt) {
    LookAndStep(ahead);
    // The layer changes while A is being looked at. The next ray no longer hits it, and A is
    // closed as if the player had turned away.
    a->GetGameObject().SetLayer(0);
    world->Step(kFrame);
    EXPECT_EQ(log.back(), "A.Close") << "a station leaves targeting on layer 0";

    // The wall takes B's place on the station layer while B moves to layer 0. The ray then hits a
    // collider on the right layer that has no station, and only A's closing is logged.
    GameObject* wall = CreateObject("Wall");
    wall->SetLayer(kStationLayer);
    wall->GetTransform().SetPosition(right);
    wall->AddComponent<BoxCollider>()->size = {1, 1, 1};
    b->GetGameObject().SetLayer(0);
    a->GetGameObject().SetLayer(kStationLayer);
    LookAndStep(ahead);
    log.clear();
    LookAndStep(right);
    EXPECT_EQ(log, (Log{"A.Close"}));
    EXPECT_EQ(look->interactableObjectLooking, nullptr);
}

TEST_F(Targeting, PressingInteractOnAStationThatRefusedItsFrameStillInteracts) {
    // A refused frame means OpenFrame is not called, but the station is still the current target,
    // and the button acts on the target, framed or not.
    a->condition = false;
    LookAndStep(ahead);
    EXPECT_EQ(log, (Log{"A.Condition"}));
    EXPECT_FALSE(a->IsFramed());

    // Through the touch route: a finger on the interact button.
    const Vector2 centre = interactButton->GetGameObject().GetComponent<RectTransform>()->Rect().Center();
    driver->PressAt(centre);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Interact"}));
    EXPECT_EQ(services.haptics->Played(), (std::vector<std::string>{"LightImpact"}));
    driver->ReleaseAt(centre);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Interact", "A.Released"}));

    // Nothing targeted: the button does nothing (scripted presses go the same way).
    LookAndStep(behind);
    log.clear();
    // Without a target, neither the press nor the release reaches a station. The pulse count stays
    // at the one from the earlier press.
    interactButton->Press();
    interactButton->Release();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(services.haptics->Played().size(), 1u);
}

TEST_F(Targeting, HidingThePressedInteractButtonReleasesTheHold) {
    LookAndStep(ahead);
    interactButton->Press();
    // Switching the button off ends the hold at once, with no step. The Release further down then
    // finds nothing held and adds no second entry.
    interactButton->GetGameObject().SetActive(false);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open", "A.Interact", "A.Released"}));
    interactButton->GetGameObject().SetActive(true);
    interactButton->Release();
    EXPECT_EQ(log.size(), 4u) << "one up for one down";
}

TEST_F(Targeting, WithTheRayOffNothingChangesAndTheFirstFrameBackReframes) {
    LookAndStep(ahead);
    player->CloseRayControl();
    // Clears the current target and its outline without calling CloseFrame, so the log gets no
    // entry. The last target stays A, and that is what makes the first frame after the ray returns
    // close A before framing it again.
    player->NullLookingObject();
    EXPECT_FALSE(a->IsFramed()) << "the looked-at station's outline goes out";
    EXPECT_EQ(look->interactableObjectLooking, nullptr);
    EXPECT_EQ(look->interactableObjectLastLooking, a) << "the last one stays recorded";

    LookAndStep(right);
    Run(0.2f);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open"})) << "nothing is framed or closed while the ray is off";

    LookAt(ahead);
    player->OpenRayControl();
    world->Step(kFrame);
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open", "A.Close", "A.Condition", "A.Open"}));
    EXPECT_TRUE(a->IsFramed());
}

TEST_F(Targeting, OutsideFreeWalkingTheBaseNeverFrames) {
    player->SetState(SimulationPlayer::States::InObjectPlacement);
    LookAndStep(ahead);
    // The spy logs Open before calling the base OpenFrame, so this entry shows only that the call
    // was made. It is the base that refuses the frame in this state, which IsFramed() shows.
    EXPECT_EQ(log, (Log{"A.Condition", "A.Open"}));
    EXPECT_FALSE(a->IsFramed());
    EXPECT_EQ(Icon()->sprite.name, "hand");
}

TEST_F(Targeting, EnteringAModeTakesTheFrameOffTheStationLookedAtAndLeavingItFramesAgain) {
    LookAndStep(ahead);
    ASSERT_TRUE(a->IsFramed());
    // The outline goes within SetState itself, before any step. Back in the None state the view
    // has not moved, so the station has to be framed again without a change of target.
    player->SetState(SimulationPlayer::States::InServicePoint);
    EXPECT_EQ(player->StateName(), "InServicePoint");
    EXPECT_FALSE(a->IsFramed()) << "no station keeps its outline under a mode";
    world->Step(kFrame);
    EXPECT_FALSE(a->IsFramed());
    player->SetState(SimulationPlayer::States::None);
    world->Step(kFrame);
    EXPECT_TRUE(a->IsFramed()) << "free walking frames the station looked at again";
    EXPECT_EQ(player->StateName(), "None");
}

// ---------------------------------------------------------------- direct touches
enum class Touch { Still, Sliding, SwipeHeld, NotFramed };

struct TouchCase {
    const char* name;
    Touch situation;
    bool acts;
};

// Targeting supplies the stations and the view. Each case then differs in one condition only, so a
// refusal can be traced to that condition.
class DirectTouch : public Targeting, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(DirectTouch, ActsOnlyWhenFramedStillAndNotTurning) {
    const TouchCase& c = GetParam();
    // Wide, so that the ray stays on it while the body slides sideways.
    a->GetComponent<BoxCollider>()->size = {8, 1, 1};
    // Without the delay the station decides inside OnPointerDown, so the result can be read
    // straight after the call.
    a->mouseClickDelayActive = false;
    if (c.situation != Touch::NotFramed) LookAndStep(ahead);
    if (c.situation == Touch::Sliding) {
        input->HoldStick({1, 0});
        Run(0.3f);
        input->ReleaseStick();
        world->Step(kFrame);
        // One frame after the release the body is still slowing down. These two checks make sure
        // the touch is refused for the speed and not because the ray slid off the station.
        ASSERT_GT(movement->_speed, 0.0f);
        ASSERT_TRUE(a->IsFramed());
    }
    if (c.situation == Touch::SwipeHeld) {
        // A finger held on the look panel, away from the station and the buttons over the panel.
        const UIRect panel = rotation->containerRect->Rect();
        driver->PressAt({panel.Center().x + panel.width * 0.3f, panel.Center().y + panel.height * 0.3f});
        ASSERT_TRUE(scene->rotationActive) << "the finger holds a look swipe";
    }
    log.clear();

    // Called directly, past the panels and the pointer's ray, so only the station's own checks
    // decide.
    a->OnPointerDown(PointerEventData{});
    EXPECT_EQ(a->interacts, c.acts ? 1 : 0);
    EXPECT_EQ(services.haptics->Played().size(), c.acts ? 1u : 0u) << "a light pulse goes with the action";
}

INSTANTIATE_TEST_SUITE_P(Situations, DirectTouch,
                         ::testing::Values(TouchCase{"StandingStill", Touch::Still, true},
                                           TouchCase{"StillSliding", Touch::Sliding, false},
                                           TouchCase{"LookSwipeHeld", Touch::SwipeHeld, false},
                                           TouchCase{"NotFramed", Touch::NotFramed, false}),
                         [](const auto& named) { return std::string(named.param.name); });

// Here touches go through the driver as window pixels, so the look panel and the station both take
// part and the order in which they get the touch matters.
class ThroughTheLookPanel : public Targeting {
  protected:
    void SetUp() override {
        Targeting::SetUp();
        // Wide: framed by the centre ray, and reachable by a finger on the right half.
        a->GetComponent<BoxCollider>()->size = {4, 1, 1};
        LookAndStep(ahead);
        // The box is 4 wide and 1 deep, so 1.5 to the right and 0.5 nearer is a point on its front
        // face, inside the half width of 2.
        finger = PixelsOf(ahead + Vector3{1.5f, 0, -0.5f});
        // The screen is 1280 wide, so 700 lies just to the right of the middle at 640.
        ASSERT_GT(finger.x, 700.0f) << "the finger lands on the look panel";
        log.clear();
    }
    Vector2 finger;
};

TEST_F(ThroughTheLookPanel, AQuickTapOnAFramedStationActsAfterTheDelay) {
    driver->PressAtPixels(finger);
    EXPECT_TRUE(log.empty()) << "a station with the delay waits 0.1 s";
    driver->ReleaseAtPixels(finger);
    // The finger is already up when the 0.1 s wait ends, so the touch counts as a tap and the
    // action runs during this time.
    Run(0.2f);
    EXPECT_EQ(log, (Log{"A.Interact"}));
}

TEST_F(ThroughTheLookPanel, ATouchHeldPastTheDelayIsASwipeAndDoesNothing) {
    driver->PressAtPixels(finger);
    // The wait of 0.1 s ends while the finger is still down, so the touch has become a look swipe.
    // The second run, after the release, shows that nothing fires late.
    Run(0.3f);
    driver->ReleaseAtPixels(finger);
    Run(0.2f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ThroughTheLookPanel, AStationWithoutTheDelayActsAtTheTouchDown) {
    a->mouseClickDelayActive = false;
    driver->PressAtPixels(finger);
    // The station has to get the touch before the look panel does. Once rotationActive is set, a
    // framed station refuses direct touches, so the other order would block this one.
    EXPECT_EQ(log, (Log{"A.Interact"})) << "before the look panel marks the swipe";
    EXPECT_TRUE(scene->rotationActive);
    driver->ReleaseAtPixels(finger);
}

TEST_F(ThroughTheLookPanel, AnOnObjectButtonHidesTheControlsUntilTheFingerLifts) {
    GameObject* switchObject = CreateObject("StoveSwitch");
    // The switch reaches from 1.1 to 0.9 nearer than the centre of A, whose front face is only 0.5
    // nearer. A ray through this pixel therefore meets the switch first.
    switchObject->GetTransform().SetPosition(ahead + Vector3{1.5f, 0, -1.0f});
    switchObject->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.2f};
    switchObject->AddComponent<ClickController>();
    world->Step(kFrame);
    GameObject* controls = playerComponents->controller.Get();

    const Vector2 onSwitch = PixelsOf(switchObject->GetTransform().Position());
    driver->PressAtPixels(onSwitch);
    EXPECT_FALSE(controls->ActiveSelf()) << "pressed: the touch panels are out of the way";
    // The finger came down over the look panel, yet no swipe is left marked as held while the
    // controls are hidden.
    EXPECT_FALSE(scene->rotationActive);
    driver->ReleaseAtPixels(onSwitch);
    // The release has to reach the switch by way of the finger that pressed it, or the controls
    // would stay hidden.
    EXPECT_TRUE(controls->ActiveSelf()) << "the finger's up reaches the button though its panel was hidden";
}

}  // namespace
}  // namespace player_test
