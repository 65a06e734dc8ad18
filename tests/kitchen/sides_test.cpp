// The kitchen's two sides: entering, crossing and leaving, each with its one-second pause between
// the camera cut and the stations, and what the manager shows on each side.
#include <gtest/gtest.h>

#include "kitchen/sides_fixture.h"
#include "player/click_controller.h"

namespace kitchen_test {
namespace {

using Side = OvenManager::Player_OvenSide;
using Usage = OvenManager::UsageStatus;

TEST_F(SidesTest, EnteringCutsToTheSideCameraAtOnceAndSwitchesItsStationsOneSecondLater) {
    EnterBy(*cook);
    EXPECT_TRUE(CameraOn(*cook));
    EXPECT_EQ(manager->usageStatus, Usage::Player) << "the kitchen is the player's from the first frame";
    EXPECT_EQ(manager->player_OvenSide, Side::Out);
    EXPECT_TRUE(movement->freeze) << "walking and looking stop at once";
    EXPECT_FALSE(playerComponents->controller->ActiveSelf()) << "the joystick and look panels hide";
    EXPECT_FALSE(Shown(manager->cookAreaInteractable)) << "entries hide during the cut";
    EXPECT_FALSE(Shown(cook->rightButton.Get()));
    EXPECT_FALSE(Shown(cook->exitButton.Get()));

    // Together with the 0.1 s run below, this brackets the pause: 0.95 s after the entry the side
    // may not have changed yet, and at 0.95 + 0.1 = 1.05 s it must have. Stepping to exactly 1 s
    // would leave the outcome to the rounding of the summed frame times.
    Run(0.95f);
    EXPECT_EQ(manager->player_OvenSide, Side::Out) << "the stations wait for the full second";
    Run(0.1f);
    EXPECT_EQ(manager->player_OvenSide, Side::InCooking);
    EXPECT_TRUE(rawFood->ActiveSelf());
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_FALSE(Shown(manager->readyBell));
    EXPECT_TRUE(Shown(cook->rightButton.Get()));
    EXPECT_TRUE(Shown(cook->exitButton.Get()));
    EXPECT_FALSE(playerComponents->characterController->Enabled()) << "the body leaves physics inside";
}

TEST_F(SidesTest, ThePreparationSideShowsTheBaseStationsUntilABaseLandsThenTheToppings) {
    GameObject* plateObject = CreateObject("KitchenPlate");
    KitchenPlate* plate = plateObject->AddComponent<KitchenPlate>();
    // The model hangs under the plate from the start, but currentFood stays unset until later in
    // the test, so the entry below must still treat the plate as having no base.
    FinalFood* model = CreateObject("SpagettiModel", &plateObject->GetTransform())->AddComponent<FinalFood>();
    kitchen->kitchenPlate = plate;

    EnterBy(*prep);
    Run(1.05f);
    ASSERT_EQ(manager->player_OvenSide, Side::IsInPreparetion);
    EXPECT_TRUE(base->ActiveSelf()) << "no base yet: the base stations show";
    EXPECT_FALSE(topping->ActiveSelf());
    EXPECT_TRUE(Shown(manager->readyBell));
    EXPECT_TRUE(Shown(manager->clearButton.Get()));
    EXPECT_FALSE(rawFood->ActiveSelf());

    plate->currentFood = model;
    // The field was written directly, so the test asks the manager for a new check itself. No Run
    // follows, which means base and topping must swap within this call.
    manager->CheckPreparetionSidesFoodInteractable();
    EXPECT_FALSE(base->ActiveSelf()) << "a base on the plate: the base stations hide";
    EXPECT_TRUE(topping->ActiveSelf()) << "and the toppings show";
}

TEST_F(SidesTest, CrossingClosesTheStationsForOneSecondThenOpensTheOtherSide) {
    EnterBy(*cook);
    Run(1.05f);
    ASSERT_EQ(manager->player_OvenSide, Side::InCooking);
    // No time passes between this click and the expectations up to the next Run, so they describe
    // what the click itself leaves behind: the cameras have already changed places, while
    // player_OvenSide and the stations of the new side wait for the pause to end.
    ASSERT_TRUE(driver->Click(*cook->rightButton));

    EXPECT_FALSE(Shown(cook->rightButton.Get())) << "no second transition can start inside this one";
    EXPECT_FALSE(Shown(cook->exitButton.Get()));
    EXPECT_FALSE(CameraOn(*cook));
    EXPECT_TRUE(CameraOn(*prep));
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_FALSE(topping->ActiveSelf());
    EXPECT_FALSE(Shown(manager->readyBell));
    EXPECT_TRUE(rawFood->ActiveSelf()) << "the cooking side's stations stay as they were during the pause";

    Run(0.95f);
    EXPECT_EQ(manager->player_OvenSide, Side::InCooking);
    EXPECT_FALSE(Shown(prep->leftButton.Get()));
    Run(0.1f);
    EXPECT_EQ(manager->player_OvenSide, Side::IsInPreparetion);
    EXPECT_FALSE(rawFood->ActiveSelf());
    EXPECT_TRUE(base->ActiveSelf());
    EXPECT_TRUE(Shown(manager->readyBell));
    EXPECT_TRUE(Shown(manager->clearButton.Get()));
    EXPECT_TRUE(Shown(prep->leftButton.Get()));
    EXPECT_TRUE(Shown(prep->exitButton.Get()));
    EXPECT_EQ(manager->usageStatus, Usage::Player);
}

TEST_F(SidesTest, LeavingGivesTheControlsBackOneSecondAfterTheExitButton) {
    // The preparation side is the one whose entry turns the bell and the clear button on, so the
    // last two expectations of this test check that leaving closes something that was open.
    EnterBy(*prep);
    Run(1.05f);
    ASSERT_TRUE(driver->Click(*prep->exitButton));
    EXPECT_FALSE(CameraOn(*prep));
    EXPECT_FALSE(Shown(prep->exitButton.Get()));
    EXPECT_EQ(manager->usageStatus, Usage::Player) << "still inside until the pause ends";

    Run(0.95f);
    EXPECT_TRUE(movement->freeze);
    Run(0.1f);
    EXPECT_EQ(manager->usageStatus, Usage::None);
    EXPECT_EQ(manager->player_OvenSide, Side::Out);
    EXPECT_FALSE(movement->freeze);
    EXPECT_TRUE(look->Enabled()) << "the look ray runs again";
    EXPECT_TRUE(playerComponents->controller->ActiveSelf());
    EXPECT_TRUE(playerComponents->characterController->Enabled());
    EXPECT_TRUE(Shown(manager->cookAreaInteractable));
    EXPECT_TRUE(Shown(manager->preparetionAreaInteractable));
    EXPECT_FALSE(Shown(manager->readyBell));
    EXPECT_FALSE(Shown(manager->clearButton.Get()));
}

TEST_F(SidesTest, EnteringWithABoxInHandWarnsForThreeSecondsAndKeepsThePlayerOutside) {
    // The box is in hand before the player faces the entry, so the two frames that follow decide
    // about the frame with the box already there.
    HoldABox(true);
    FaceEntry(*cook);
    Frames(2);
    EXPECT_FALSE(cook->IsFramed()) << "no frame with a box in hand";
    Press();
    Release();
    ASSERT_TRUE(banner->IsBannerVisible());
    EXPECT_EQ(banner->BannerText(), "You can't enter kitchen with a box in your hand");
    // An entry accepted in spite of the box would have ended its one-second pause by now and would
    // show in the expectations below. The time also counts towards the banner: 1.1 + 1.85 = 2.95 s
    // still shows it, and 0.1 s more makes 3.05 s, past its 3 s.
    Run(1.1f);
    EXPECT_FALSE(CameraOn(*cook));
    EXPECT_EQ(manager->usageStatus, Usage::None);
    EXPECT_EQ(manager->player_OvenSide, Side::Out);
    EXPECT_FALSE(movement->freeze);
    Run(1.85f);
    EXPECT_TRUE(banner->IsBannerVisible());
    Run(0.1f);
    EXPECT_FALSE(banner->IsBannerVisible()) << "the warning shows for 3 s";
}

TEST_F(SidesTest, LeavingShowsTheTrayAgainOnlyWhenItHoldsAPlate) {
    // Both passes share one kitchen, and the empty tray has to come first, because the plate added
    // in the second pass is not taken off again.
    for (const bool holding : {false, true}) {
        if (holding) PlateOnTheTray();
        // Opened by hand in both passes, so that entering has a visible tray to put away. Without
        // this the check after EnterBy could pass for an empty tray that was hidden all along.
        tray->OpenTray();
        Run(1.05f);
        EnterBy(*prep);
        EXPECT_FALSE(tray->IsTrayShown()) << "the tray is put away on entering";
        Run(1.05f);
        ASSERT_TRUE(driver->Click(*prep->exitButton));
        Run(0.95f);
        EXPECT_FALSE(tray->IsTrayShown());
        Run(0.1f);
        EXPECT_EQ(tray->IsTrayShown(), holding) << (holding ? "a plate on it: shown" : "empty: hidden");
    }
}

TEST_F(SidesTest, WhileTheChefWorksTheEntriesAreNotFramedAndEnteringDoesNothing) {
    PlateOnTheTray();
    Run(1.05f);
    manager->WorkerEntered();
    FaceEntry(*cook);
    Frames(2);
    EXPECT_EQ(look->interactableObjectLooking.Get(), cook) << "the player looks at the cooking entry";
    EXPECT_FALSE(cook->IsFramed()) << "the chef holds the kitchen";
    Press();
    Release();
    Run(1.1f);
    EXPECT_FALSE(CameraOn(*cook));
    EXPECT_EQ(manager->usageStatus, Usage::Worker);
    EXPECT_EQ(manager->player_OvenSide, Side::Out);
    EXPECT_FALSE(movement->freeze);
    EXPECT_TRUE(tray->IsTrayShown()) << "the plates being carried stay in view";

    // After the chef leaves, the player looks away for a frame and back, so the frame checked at
    // the end comes from a new look at the entry and not from the one that began while the chef
    // was inside.
    manager->WorkerExited();
    Frames(1);
    LookAway();
    Frames(1);
    FaceEntry(*cook);
    Frames(2);
    EXPECT_TRUE(cook->IsFramed()) << "the chef gone, the entry frames again";
}

TEST_F(SidesTest, AButtonInsideTheKitchenKeepsTheControlsHiddenOnReleaseWhileASideIsInUse) {
    // The switch belongs to no side and its handlers are called directly. What changes between the
    // two halves of the test is only player_OvenSide: at Out the release brings the controls back,
    // at InCooking it must not.
    auto* button = CreateObject("StoveSwitch")->AddComponent<ClickControllerForButtonInsideKitchen>();
    GameObject* controls = playerComponents->controller.Get();
    const PointerEventData finger;
    button->OnPointerDown(finger);
    EXPECT_FALSE(controls->ActiveSelf());
    button->OnPointerUp(finger);
    EXPECT_TRUE(controls->ActiveSelf()) << "outside the kitchen the controls come back";

    EnterBy(*cook);
    Run(1.05f);
    // Entering has already hidden the controls, so this pair tests the release alone: it must not
    // turn them on again.
    button->OnPointerDown(finger);
    button->OnPointerUp(finger);
    EXPECT_FALSE(controls->ActiveSelf()) << "inside a side they stay hidden";
}

TEST_F(SidesTest, ABoxsWordShowsItsOwnSupplyBubbleTheFirstWordWinning) {
    struct Case {
        const char* name;
        // A pointer to member names the bubble without needing a manager, and the loop below can
        // compare it with each field. A null one equals no field, so such a case demands that all
        // five bubbles stay hidden.
        engine::Ref<GameObject> OvenManager::*bubble;  // null: none
    };
    // The spellings vary in case and in where the word stands, and must match all the same.
    // "MeatTomatoBox" holds two words, and the meat bubble has to win over the tomato one.
    const Case cases[] = {
        {"SpagettiBox", &OvenManager::pastaBubble},
        {"box of SPAGETTI", &OvenManager::pastaBubble},
        {"MeatTomatoBox", &OvenManager::meatBubble},
        {"TomatoSauceBox", &OvenManager::tomatoSauceBubble},
        {"parsleyBox", &OvenManager::parsleyBubble},
        {"MushRoomBox", &OvenManager::mushroomBubble},
        {"NapkinBox", nullptr},
    };
    engine::Ref<GameObject> OvenManager::*all[] = {&OvenManager::pastaBubble, &OvenManager::meatBubble,
                                                   &OvenManager::tomatoSauceBubble,
                                                   &OvenManager::parsleyBubble, &OvenManager::mushroomBubble};
    for (const Case& c : cases) {
        // Each case starts from closed bubbles, so one left open by the previous name cannot be
        // mistaken for this one's result.
        manager->CloseAllBubbles();
        manager->OpenCorrectBubble(c.name);
        for (auto field : all) {
            EXPECT_EQ(Shown(manager->*field), field == c.bubble) << c.name << ": only its own bubble shows";
        }
    }
    manager->CloseAllBubbles();
    for (auto field : all) EXPECT_FALSE(Shown(manager->*field));
}

}  // namespace
}  // namespace kitchen_test
