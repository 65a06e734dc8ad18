// Table service by the player: the 1 s hold that takes every order of a table, what interrupts it,
// dishes from the tray to the customers waiting for them, and dirty plates onto the tray.
#include <gtest/gtest.h>

#include <functional>

#include "customers/customer_food_order.h"
#include "customers/tables_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/graphics.h"

namespace tables_test {
namespace {

// Seats customers straight into a chosen state, turns the player to the tutorial table, then
// presses the button and steps frames to follow the hold through the canvas fill, the seat rings
// and each customer's task. The order counts: customers are seated and given a frame before the
// player faces the table, because the station must be framed before a press can mean anything.
// Tests about sound, order stations and taking the table back skip the button and call the methods
// directly, then read the audio source or the object's layer.
class TableService : public TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        Launch();
    }
    TableEntry& Entry() const { return *Tutorial().GetTableEntry(); }
    // Two customers waiting to order at the tutorial table, and the player looking at it.
    void TwoWaitingToOrder() {
        first = &SeatBody(0, Tutorial(), 0, States::WaitPlayerToGiveOrder, Foods().At(0));
        second = &SeatBody(1, Tutorial(), 1, States::WaitPlayerToGiveOrder, Foods().At(1));
        Frames(1);
        FaceTheTable();
    }
    // Aims half a unit above the station's origin and gives the aim two frames to register. A
    // failed assertion in here ends this helper alone and the calling test runs on, so its message
    // is the one to read first when later checks fail too.
    void FaceTheTable() {
        Face(Entry().GetTransform().Position() + Vector3{0.0f, 0.5f, 0.0f});
        Frames(2);
        ASSERT_TRUE(Entry().IsFramed()) << "the table's station is framed while someone waits";
    }
    // Reads the same image the customer's pop-up fills, and `at` throws on a seat index the table
    // does not have.
    float Ring(int seat) const {
        return Tutorial().seats.at(static_cast<size_t>(seat))->popUpFillingImage->fillAmount;
    }

    // Null until a test seats somebody; tests with a single customer leave `second` null.
    CustomerAI* first = nullptr;
    CustomerAI* second = nullptr;
};

// At 60 frames a second, 30 frames fill half of the 1 s hold. The 31 that follow make 61, one more
// than the 60 needed, so rounding in the summed frame times cannot leave the hold just short.
TEST_F(TableService, HoldingOneSecondTakesEveryOrderOfTheTable) {
    TwoWaitingToOrder();
    Press();
    // Counted after the press so that the difference at the end comes from the orders alone: two
    // customers, two more pulses.
    const size_t pulses = Haptics().size();  // the button's own pulse is in
    Frames(30);
    EXPECT_TRUE(Canvas().IsOpen());
    EXPECT_NEAR(Canvas().Fill(), 0.5f, 0.03f) << "half way after half a second";
    EXPECT_NEAR(Ring(0), 0.5f, 0.03f) << "each seat's ring fills with it";
    EXPECT_NEAR(Ring(1), 0.5f, 0.03f);
    EXPECT_FALSE(first->tableTask->ordered);
    Frames(31);
    EXPECT_TRUE(first->tableTask->ordered);
    EXPECT_TRUE(second->tableTask->ordered);
    EXPECT_FALSE(Canvas().IsOpen());
    EXPECT_EQ(Ring(0), 0.0f) << "the rings empty once the orders are taken";
    EXPECT_EQ(Haptics().size(), pulses + 2) << "a light pulse an order";
    Release();
    Frames(2);
    EXPECT_EQ(first->tableTask->State(), States::WaitFood) << "the pop-up shows the dish now";
    EXPECT_EQ(Tutorial().seats[0]->popUpImage->sprite.name, Foods().At(0)->itemImage.name);
}

// One way to break off a hold. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct Interruption {
    const char* name;
    std::function<void(TableService&)> apply;
};

// The fixture's helpers are protected, and the lambdas in the parameter list stand outside the
// class; these using-declarations make the helpers public for them.
class Interruptions : public TableService, public ::testing::WithParamInterface<Interruption> {
  public:
    using TableService::Canvas;
    using TableService::LookAway;
    using TableService::Release;
};

// The interruption comes at 40 of 60 frames, a fill of about 0.67. Another 40 frames follow, 80 in
// all, so a hold that had merely kept running would have taken the orders by then.
TEST_P(Interruptions, TakeNoOrderAndEmptyTheRings) {
    TwoWaitingToOrder();
    Press();
    Frames(40);
    ASSERT_GT(Ring(0), 0.5f);
    GetParam().apply(*this);
    Frames(40);
    EXPECT_FALSE(first->tableTask->ordered);
    EXPECT_FALSE(second->tableTask->ordered);
    EXPECT_FALSE(Canvas().IsOpen());
    EXPECT_EQ(Canvas().Fill(), 0.0f);
    EXPECT_EQ(Ring(0), 0.0f);
    EXPECT_EQ(Ring(1), 0.0f);
    EXPECT_FALSE(Canvas().ui->ActiveSelf()) << "the indicator is hidden";
}

// The cast down to Interruptions holds because the test body passes itself, and its class derives
// from Interruptions.
INSTANTIATE_TEST_SUITE_P(
    TableService, Interruptions,
    ::testing::Values(Interruption{"ReleasingTheButton",
                                   [](TableService& test) { static_cast<Interruptions&>(test).Release(); }},
                      Interruption{"LookingAway",
                                   [](TableService& test) { static_cast<Interruptions&>(test).LookAway(); }}),
    [](const ::testing::TestParamInfo<Interruption>& param) { return std::string(param.param.name); });

// The customer has already ordered and waits for food, so the station is still framed, yet the
// press must not start a hold. Seventy frames would be enough to complete one.
TEST_F(TableService, ATableWithNobodyToOrderOpensNoHold) {
    first = &SeatBody(0, Tutorial(), 0, States::WaitFood, Foods().At(0));
    Frames(1);
    FaceTheTable();
    Press();
    Frames(70);
    EXPECT_FALSE(Canvas().IsOpen());
    Release();
}

TEST_F(TableService, TheTableChattersWithTwoCustomersAndSoundEffectsOn) {
    const engine::AudioSource& chatter = *Tutorial().talkingAudio;
    first = &SeatBody(0, Tutorial(), 0, States::WaitPlayerToGiveOrder);
    Frames(1);
    EXPECT_FALSE(chatter.Enabled()) << "one customer alone does not chatter";
    second = &SeatBody(1, Tutorial(), 1, States::WaitPlayerToGiveOrder);
    Frames(1);
    EXPECT_TRUE(chatter.Enabled());
    Prefs::SetInt("isSoundEffectsOpen", 0);
    // The table is asked to look again by hand after each change of the setting, so the result
    // does not depend on when a frame would do so.
    Tutorial().CheckCustomerCountForTalkingAudio();
    EXPECT_FALSE(chatter.Enabled()) << "sound effects switched off";
    Prefs::SetInt("isSoundEffectsOpen", 1);
    Tutorial().CheckCustomerCountForTalkingAudio();
    EXPECT_TRUE(chatter.Enabled());
    // One leaves angry: quiet again.
    second->tableTask->givingOrderTimeInSeconds = TableTask_Customer::kPatienceSeconds;
    // The waiting time now stands at the patience limit, so these frames turn the customer angry
    // without playing through the whole wait.
    Frames(2);
    EXPECT_EQ(second->tableTask->State(), States::Angry);
    EXPECT_FALSE(chatter.Enabled());
}

TEST_F(TableService, ACustomersOwnOrderStationTakesOnlyAnOrderStillWanted) {
    first = &SeatBody(0, Tutorial(), 0, States::WaitFood);
    second = &SeatBody(1, Tutorial(), 1, States::WaitPlayerToGiveOrder);
    const auto station = [](CustomerAI& c) {
        // The station takes its customer from its parent, so it has to be created under the
        // customer's own transform.
        return CreateObject("Order", &c.GetTransform())->AddComponent<CustomerFoodOrder>();
    };
    CustomerFoodOrder* waiting = station(*second);
    CustomerFoodOrder* served = station(*first);
    Frames(1);
    EXPECT_EQ(waiting->customer.Get(), second) << "the customer is the station's parent";
    EXPECT_EQ(waiting->GetGameObject().Layer(), kStationLayer);
    EXPECT_FALSE(waiting->mouseClickDelayActive);
    waiting->Interact();
    EXPECT_TRUE(second->tableTask->ordered);
    EXPECT_EQ(waiting->GetGameObject().Layer(), 0) << "done: no longer targetable";
    served->Interact();
    EXPECT_EQ(served->GetGameObject().Layer(), kStationLayer) << "nothing to order: the station does nothing";
    // Cancel takes the station out of targeting even though no order was given, which Interact
    // just declined to do.
    served->Cancel();
    EXPECT_EQ(served->GetGameObject().Layer(), 0);
}

// The layer is the signal here: kStationLayer means the player can target the table and take it
// back, 0 means it stays. Both conditions must hold, the step done and the seats free, and each is
// broken in turn while the other is met.
TEST_F(TableService, TheTutorialTableStaysPutWhileInUseOrBeforeItsOnboardingStep) {
    GameObject& object = Tutorial().GetGameObject();
    TutorialTable& tutorial = *object.GetComponent<TutorialTable>();
    EXPECT_EQ(object.Layer(), kStationLayer) << "free and held by no step: it may be taken back";
    bool stepDone = false;
    // Captures the flag by reference, so changing the local below changes the answer at the next
    // check.
    tutorial.lastOnboardingBeforeThisTableRemoveable = [&] { return stepDone; };
    Tutorial().CheckIfTableEmpty();
    EXPECT_EQ(object.Layer(), 0) << "its onboarding step is not done";
    stepDone = true;
    Tutorial().CheckIfTableEmpty();
    EXPECT_EQ(object.Layer(), kStationLayer);
    SeatBody(0, Tutorial(), 0, States::WaitPlayerToGiveOrder);
    Tutorial().CheckIfTableEmpty();
    EXPECT_EQ(object.Layer(), 0) << "a seat in use";
}

}  // namespace
}  // namespace tables_test
