// The staff in the shipped scene: the hire panel and its price, shifts that survive a relaunch,
// the time-left texts, the day rule, and stored shift times out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/energy_manager.h"
#include "scene/restaurant_fixture.h"
#include "staff/buy_worker_ui.h"
#include "staff/staff_jobs.h"
#include "staff/worker_colliders.h"
#include "staff/worker_components.h"
#include "staff/worker_information_ui.h"

namespace staff_test {
using namespace restaurant_test;
namespace {

// Launches the shipped scene on a chosen day with a chosen energy, then keeps pointers to the
// staff registry and the waiter for the test body. Shift times that a test wants to find stored
// must be written before LaunchOnDay.
class StaffTest : public RestaurantTest {
  protected:
    void LaunchOnDay(int day, int energy = 10) {
        // Day and energy go into the preferences before Launch, so the game starts from them as it
        // would from an earlier session.
        Prefs::SetInt("Day", day);
        Prefs::SetInt("Energy", energy);
        Launch();
        Frames(2);  // the staff wake when the day rule shows them, and set up a frame later
        staff = FromScene(&SceneRegistry::workerComponents);
        ASSERT_NE(staff, nullptr) << "the scene has no staff registry";
        waiter = world->FindComponent<Waiter>(true);
        ASSERT_NE(waiter, nullptr) << "the scene has no waiter";
    }
    // Looked up on each call and not kept, so it still answers for the current game after a
    // relaunch.
    EnergyManager* Energy() { return FromGame(&GameRegistry::energyManager); }
    BuyWorkerUI& Hire() { return *staff->buyUI; }
    // Opens the hire panel for the waiter, as its framed volume does on interact.
    void OpenHire() {
        ASSERT_NE(waiter->BuyCollider(), nullptr);
        waiter->BuyCollider()->Interact();
    }

    // Both are set by LaunchOnDay. Relaunch does not refresh them, so a test that relaunches has
    // to find its worker again.
    WorkerComponents* staff = nullptr;
    Waiter* waiter = nullptr;
};

TEST_F(StaffTest, TheHirePanelShowsTheShiftTwoSecondsAfterTheCameraMovedAndPaysWithEnergy) {
    LaunchOnDay(3);
    OpenHire();
    EXPECT_TRUE(staff->camera->ActiveSelf()) << "the camera moves at once";
    EXPECT_FALSE(Hire().ui->ActiveSelf());
    // The two runs bracket the delay: 0.1 s short of it the panel is still hidden, and 0.2 s
    // later, 0.1 s past it, the panel must be showing.
    Run(BuyWorkerUI::kPanelDelaySeconds - 0.1f);
    EXPECT_FALSE(Hire().ui->ActiveSelf());
    Run(0.2f);
    ASSERT_TRUE(Hire().ui->ActiveSelf());
    EXPECT_EQ(Hire().workingTime->text, "300s");
    EXPECT_EQ(Hire().title->text, "Waiter");
    EXPECT_TRUE(Hire().energyButton->interactable);

    ASSERT_TRUE(driver->Click(*Hire().energyButton));
    // LaunchOnDay gave the default 10 energy, so what is left is 10 minus the waiter's own price.
    EXPECT_EQ(Energy()->energy, 10 - waiter->energy);
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Working);
    // The fallback of 0 makes an unwritten key fail the strict comparison, so the hire itself must
    // have stored a time above zero.
    EXPECT_GT(Prefs::GetFloat(waiter->WorkerTimeSaveKey, 0.0f), 0.0f)
        << "a hire stores a shift under way: a kill now keeps it";
    EXPECT_FALSE(Hire().ui->ActiveSelf());
    EXPECT_FALSE(staff->camera->ActiveSelf());
}

TEST_F(StaffTest, TooLittleEnergyDisablesTheEnergyButtonAndAPressHiresNobody) {
    LaunchOnDay(3, 2);
    OpenHire();
    Run(BuyWorkerUI::kPanelDelaySeconds + 0.1f);
    EXPECT_FALSE(Hire().energyButton->interactable);
    // Raising the event directly skips the interactable flag, so the handler has to check the
    // energy again itself. Energy staying at 2 shows that nothing was charged.
    Hire().energyButton->onClick.Raise();  // a press that slips past the disabled look
    EXPECT_EQ(Energy()->energy, 2);
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Waiting);

    ASSERT_TRUE(driver->Click(*Hire().closeButton));
    EXPECT_FALSE(Hire().IsHiring());
    EXPECT_NE(waiter->BuyCollider(), nullptr) << "still for hire";
}

TEST_F(StaffTest, QuittingAfterTwoMinutesOfAShiftResumesItWithThreeMinutesLeft) {
    LaunchOnDay(3);
    OpenHire();
    Run(BuyWorkerUI::kPanelDelaySeconds + 0.1f);
    ASSERT_TRUE(driver->Click(*Hire().energyButton));
    Run(120.0f);
    Relaunch();
    Frames(2);
    // The relaunch brings up a new world, and the waiter found before it belongs to the old one.
    waiter = world->FindComponent<Waiter>(true);
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Working) << "on shift at once";
    // A shift lasts 300 s, so 120 s worked leaves 180. The half second of slack takes in the
    // frames around the hire and the two run after the relaunch.
    EXPECT_NEAR(waiter->GetRemainingWorkingTime(), 180.0f, 0.5f);
}

TEST_F(StaffTest, AUsedUpShiftEndsAtTheWorkPointAndTheWorkerWalksBackToBeHiredAgain) {
    // 299 of the 300 seconds are already worked, so the shift runs out after about one second,
    // inside the 1.5 s run below.
    Prefs::SetFloat("WorkerTimeSave_Waiter", 299.0f);
    LaunchOnDay(3);
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Working);
    Run(1.5f);
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::ReturningToStart);
    EXPECT_EQ(WorkerInformationUI::RemainingTimeText(*waiter), "Job is finished.");
    // The fallback of -1 tells a stored zero from a missing key: the finished shift must be
    // written back as 0, or the next launch would resume it.
    EXPECT_EQ(Prefs::GetFloat("WorkerTimeSave_Waiter", -1.0f), 0.0f);
    // Gives the waiter time to walk back; it can be hired again once it has arrived and is
    // Waiting.
    Run(10.0f);
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Waiting);
    EXPECT_NE(waiter->BuyCollider(), nullptr);
}

TEST_F(StaffTest, TheTimeLeftReadsInMinutesAndSecondsAndNeverBelowZero) {
    LaunchOnDay(3);
    struct Case {
        float worked;
        const char* text;
    };
    // The first number is time worked, not time left. 300 - 175 = 125 s reads as 2 minutes 5
    // seconds; 300 - 257.3 = 42.7 s is cut to 42, not rounded to 43, and drops the minutes part;
    // 400 is past the end and reads as 0.
    const Case cases[] = {{175.0f, "2 Minutes 5 Seconds Left"},
                          {257.3f, "42 Seconds Left"},
                          {240.0f, "1 Minutes 0 Seconds Left"},
                          {400.0f, "0 Seconds Left"}};
    // The text depends on the worker's state: one returning from a used-up shift gets "Job is
    // finished." So the waiter has to be at work for the countdown to show.
    waiter->StartWorking();
    for (const Case& c : cases) {
        waiter->currentTimeInSecondsWorking = c.worked;
        EXPECT_EQ(WorkerInformationUI::RemainingTimeText(*waiter), c.text) << c.worked << " s worked";
    }
    // The last case left 400 s worked in place, so the getter itself must stop at zero and not
    // return -100.
    EXPECT_EQ(waiter->GetRemainingWorkingTime(), 0.0f);
    waiter->workForever = true;
    const std::string status = WorkerInformationUI::RemainingTimeText(*waiter);
    // A worker without an end time shows one of the workerStatuses lines. Which one is left open,
    // so the test asks only that it is in the list.
    EXPECT_NE(std::find(WorkerInformationUI::workerStatuses.begin(),
                        WorkerInformationUI::workerStatuses.end(), status),
              WorkerInformationUI::workerStatuses.end());
}

TEST_F(StaffTest, StaffAreHiddenOnDayTwoAndShownFromDayThree) {
    Prefs::SetFloat("WorkerTimeSave_Waiter", 30.0f);
    LaunchOnDay(2);
    EXPECT_FALSE(staff->StaffShown());
    // The day is changed before the event is raised, so that whatever handles dayStarted and reads
    // the day finds 3 and not 2.
    SimulationSceneComponents::Instance()->dayNightCycle->day = 3;
    DayNightCycle::dayStarted.Raise();
    Frames(1);
    EXPECT_TRUE(staff->StaffShown());
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Working) << "its stored shift resumes";
}

TEST_F(StaffTest, StaffHiredOnALaterDayAreBackAfterARelaunch) {
    // Each worker has a key of its own: only the chef's holds a time, so the chef is back at work
    // while the waiter still waits to be hired.
    Prefs::SetFloat("WorkerTimeSave_Chef", 30.0f);
    LaunchOnDay(5);
    EXPECT_TRUE(staff->StaffShown()) << "the day rule runs at start too";
    EXPECT_EQ(world->FindComponent<Chef>(true)->workerState, Worker::WorkerStates::Working);
    EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Waiting);
}

TEST_F(StaffTest, AStoredShiftTimeOutOfRangeReadsAsZeroWithAWarningNamingTheKey) {
    // NaN needs its own case because each ordered comparison with it is false, so a plain "less
    // than zero" check would let it through.
    for (float stored :
         {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        Prefs::SetFloat("WorkerTimeSave_Waiter", stored);
        // The capture starts before the launch, since the warning is logged while the stored time
        // is being loaded.
        LogCapture log;
        LaunchOnDay(3);
        EXPECT_EQ(waiter->workerState, Worker::WorkerStates::Waiting);
        EXPECT_EQ(waiter->currentTimeInSecondsWorking, 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"WorkerTimeSave_Waiter\""));
        // Ends this round's game, so the next value is read by a launch of its own.
        Drop();
    }
}

}  // namespace
}  // namespace staff_test

namespace staff_test {
namespace {

TEST_F(StaffTest, TheInformationPanelOpensBesideTheWorkerAndStaysWhollyOnScreen) {
    LaunchOnDay(3);
    waiter->StartWorking();
    WorkerInformationUI& info = *staff->informationUI;
    const Vector2 screen = Canvas::ScreenCanvasSize();
    // Points seen near each corner of the view, and one behind the player.
    const Vector3 view = playerComponents->playerCamera->GetTransform().Position();
    const Vector3 forward = playerComponents->playerCamera->GetTransform().Forward();
    const Vector3 right = playerComponents->playerCamera->GetTransform().Right();
    const Vector3 up = playerComponents->playerCamera->GetTransform().Up();
    // Offsets are added to a point 2 units in front of the camera: up and right, down and left,
    // and 4 units back. The last lands at 2 - 4 = -2, behind the player, where a projected point
    // has no sensible place on screen.
    for (Vector3 offset : {right * 3.0f + up * 2.0f, right * -3.0f - up * 3.0f, forward * -4.0f}) {
        info.CloseUI();
        // Subtracting kAboveWorker cancels the height at which the panel sits over a worker, so
        // the chosen offset is the point the panel aims for.
        info.OpenUI(*waiter,
                    view + forward * 2.0f + offset - Vector3{0.0f, WorkerInformationUI::kAboveWorker, 0.0f});
        ASSERT_TRUE(info.IsOpen());
        const RectTransform& card = *info.background;
        // The position is taken as the card's centre, measured from the lower corner of the
        // screen, so half the size on either side gives the edges that must stay inside.
        const Vector2 half = card.sizeDelta * 0.5f;
        EXPECT_GE(card.anchoredPosition.x - half.x, 0.0f);
        EXPECT_LE(card.anchoredPosition.x + half.x, screen.x);
        EXPECT_GE(card.anchoredPosition.y - half.y, 0.0f);
        EXPECT_LE(card.anchoredPosition.y + half.y, screen.y);
    }
    EXPECT_EQ(info.description->text, "Waiter");
    // No time has been stepped since StartWorking, so the full 300 s remain.
    EXPECT_EQ(info.remainingTime->text, "5 Minutes 0 Seconds Left");
}

}  // namespace
}  // namespace staff_test
