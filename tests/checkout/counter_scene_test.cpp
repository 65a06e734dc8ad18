// The checkout counter in the real restaurant: the player stepping behind it, customers reporting
// from the payment line and holding out card or cash, paying, leaving mid-payment, bills of 0, and
// the payment line across a restart (and across a save file it cannot use).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "checkout/cash_payment.h"
#include "checkout/credit_card_payment.h"
#include "checkout/payment_entry_in_acception.h"
#include "checkout/service_point_entry.h"
#include "checkout/service_point_manager.h"
#include "checkout/service_point_save_load.h"
#include "customers/customer_ai.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "customers/dish.h"
#include "customers/line.h"
#include "customers/payment_task.h"
#include "economy/day_statistics.h"
#include "economy/simulation_money_manager.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/storage/files.h"
#include "engine/storage/format.h"
#include "engine/ui/selectable.h"
#include "menu/food_list.h"
#include "player/simulation_player.h"
#include "scene/scene_fixture.h"

namespace {

using game::CustomerAI;
using game::PaymentTask_Customer;
using game::PaymentTypes;
using game::ServicePointManager;

// Drives the checkout through the loaded game scene, with customers and player sent in by the
// tests. ToPaymentLine places a pooled customer near the line, ReportsWithin runs frames until the
// counter's currentAI is that customer, EnterCounter brings the player behind the counter, and
// PayAtTheCounter takes the offered item and pays. Customer and player may arrive in either order,
// but a card or note comes out once both are there. The tests then read the counter, the money
// manager and the stored day figures, and the last ones start the world again or give the saver a
// bad file.
class CounterInTheRestaurant : public scene_test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check Settle would run on a scene that may not have loaded.
        if (HasFatalFailure()) return;
        Settle();
    }
    // After a load: the day's first start has run; the tests bring customers in themselves.
    void Settle() {
        RunSeconds(1.5f);
        // A spawn left scheduled could add its own customer to the scene and take bodies from the
        // pool whose order and size the tests rely on.
        Spawner().CancelScheduled(game::CustomerSpawner::kSpawnCall);
    }

    // The game quits and starts again on the same data, as a relaunch does.
    void Relaunch() {
        // The quit is sent while the world still exists, so its objects can save their state. The
        // driver goes before the world because it was built on a reference to it.
        world->SendAppQuit();
        driver.reset();
        world.reset();
        world = std::make_unique<engine::World>();
        driver = std::make_unique<engine::UITestDriver>(*world);
        game::RegisterScenes(*world);
        world->LoadScene(game::kBootSceneIndex);
        // The boot scene needs some frames to hand over to the game scene. The cap turns a load
        // that never finishes into a failed assertion instead of an endless loop.
        for (int i = 0;
             i < scene_test::kMaxLoadFrames && world->ActiveScene().BuildIndex() != game::kGameSceneIndex;
             ++i)
            world->Step(scene_test::kFrame);
        ASSERT_EQ(world->ActiveScene().BuildIndex(), game::kGameSceneIndex);
    }

    ServicePointManager& Counter() const { return *Scene().servicePoint; }
    game::CashPayment& Cash() const { return *Counter().cashPayment; }
    game::CreditCardPayment& Card() const { return *Counter().creditCardPayment; }
    game::ServicePointEntry& Entry() const { return *One<game::ServicePointEntry>(); }
    game::CustomerComponents& Customers() const { return *Scene().customerComponents; }
    game::CustomerSpawner& Spawner() const { return *Customers().customerSpawner; }
    game::PaymentLine& Line() const { return *Customers().paymentLine; }
    game::ServicePointSaveLoad& Saver() const {
        return *Line().GetGameObject().GetComponent<game::ServicePointSaveLoad>();
    }
    game::SimulationPlayer& Player() const { return *PlayerParts().playerScript; }
    const game::Food* Dish() const { return Scene().foodComponents->foodList->foods.at(0); }
    float Money() const { return game::SimulationGameComponents::Instance()->moneyManager->money; }
    static int CustomerCount() { return engine::Prefs::GetInt(game::DayStatistics::CustomerCountKey); }

    // A customer from the pool who has eaten and walks to the payment line from a few metres away.
    // A bill given here replaces the one drawn (before the customer reaches the counter).
    CustomerAI* ToPaymentLine(float bill = -1.0f, float handedOver = -1.0f,
                              PaymentTypes type = PaymentTypes::Cash) {
        // Takes the first body in the pool. NewCustomerLoaded has to remove it from there, since
        // the next call reads index 0 again and expects a different customer. With an empty pool,
        // at() throws.
        engine::GameObject* body = Spawner().customers.at(0).Get();
        Spawner().NewCustomerLoaded(*body);
        body->SetActive(true);
        engine::NavMeshAgent* agent = body->GetComponent<engine::NavMeshAgent>();
        // The agent is off while the body is moved, so it does not steer from the old position. It
        // is switched on again at the new one, before Payment sends the customer to the line.
        agent->SetEnabled(false);
        // Places in the line count from 1, so CustomerCount() + 1 is the first free one. With two
        // customers queued this is place 3, and the offset puts the body a little over a metre
        // away so that it still has to walk.
        body->GetTransform().SetPosition(Line().GetLinePosition(Line().CustomerCount() + 1) +
                                         engine::Vector3{-1.0f, 0.0f, -0.6f});
        agent->SetEnabled(true);
        CustomerAI* c = body->GetComponent<CustomerAI>();
        // The dish must be set before Payment, because the bill is drawn from it.
        c->orderedFood = Dish();
        c->Payment();
        // A negative bill keeps the drawn one, which leaves 0 usable as a real bill. The three
        // values are replaced together, so a caller that gives a bill must give handedOver too, or
        // its default of -1 is written to the task.
        if (bill >= 0.0f) {
            PaymentTask_Customer* task = c->paymentTask.Get();
            task->totalPrice = bill;
            task->gavedPrice = handedOver;
            task->paymentType = type;
        }
        return c;
    }
    // Checks the condition before each frame and once more after the last, so a change made by the
    // final frame still counts. A limit of 10 s is 600 frames at 60 per second, and the wait ends
    // early as soon as the condition holds.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }
    bool Reported(const CustomerAI* c) const { return Counter().currentAI.Get() == c; }
    bool ReportsWithin(const CustomerAI* c, float seconds) {
        return RunUntil([&] { return Reported(c); }, seconds);
    }
    // The player uses the counter station and stands behind it 2 s later.
    void EnterCounter() {
        Entry().Interact();
        ASSERT_EQ(Player().State(), game::SimulationPlayer::States::EnteringServicePoint);
        RunSeconds(game::ServicePointEntry::kEnterSeconds + 0.1f);
        ASSERT_EQ(Player().State(), game::SimulationPlayer::States::InServicePoint);
    }
    // The card or the note being held out, or null.
    game::PaymentEntryInAcception* Offered() const {
        // Both items may be present while hidden, so being active in the hierarchy is what counts
        // as held out. The null test covers a customer scene where one of them is not set.
        for (engine::GameObject* item : {Customers().card.Get(), Customers().cash.Get()}) {
            if (item && item->ActiveInHierarchy()) return item->GetComponent<game::PaymentEntryInAcception>();
        }
        return nullptr;
    }
    bool ExitShown() const { return Counter().exitButton->GetGameObject().ActiveInHierarchy(); }
    bool ScreenOpen() const { return Counter().ui->ActiveInHierarchy(); }
    // Takes what is held out and pays exactly: the change counted note by note, or the bill typed.
    void PayAtTheCounter() {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
        // checks still run afterwards.
        game::PaymentEntryInAcception* offered = Offered();
        ASSERT_NE(offered, nullptr) << "the customer at the counter holds out a card or a note";
        offered->Interact();
        ASSERT_TRUE(ScreenOpen());
        if (offered->type == PaymentTypes::Card) {
            // Turns the bill's text into key presses, one for each character. Whatever is not a
            // dot is taken as a digit, so the text must hold no sign or exponent.
            for (char k : engine::FormatGeneral(Counter().totalMoney)) {
                if (k == '.') {
                    Card().OnDotButtonClickedInCreditCard();
                } else {
                    Card().OnNumberButtonClickedInCreditCard(k - '0');
                }
            }
            Card().AcceptMoney();
            return;
        }
        // The change is counted in whole cents, because repeated float subtraction might not end
        // at exactly zero. For 7.70 the 770 cents become one 500, two 100, one 50 and two 10.
        // Going from the largest value down to 1 cent means any remainder can be met, and a change
        // of 0 adds nothing.
        long cents = std::lround(Cash().moneyChange * 100.0f);
        for (int note : {5000, 2000, 1000, 500, 100, 50, 25, 10, 5, 1}) {
            for (; cents >= note; cents -= note)
                Cash().IncreaseGivingMoney(static_cast<float>(note) / 100.0f);
        }
        Cash().AcceptMoney();
    }
};

TEST_F(CounterInTheRestaurant, EnteringWithNobodyInLineShowsTheExitAndACustomerWhoReportsHoldsOutAtOnce) {
    EnterCounter();
    EXPECT_TRUE(Counter().IsPlayerUsing());
    EXPECT_TRUE(ExitShown()) << "nobody in line: the player may leave at once";
    EXPECT_TRUE(Counter().camera->GetComponent<engine::Camera>()->Enabled());
    EXPECT_FALSE(Counter().collider->Enabled()) << "the station cannot be used again from behind it";

    CustomerAI* c = ToPaymentLine();
    ASSERT_TRUE(ReportsWithin(c, 10.0f));
    // ReportsWithin stops as soon as currentAI is set. This extra frame gives the counter time to
    // ask for the payment before the offer is checked.
    Run(1);
    ASSERT_NE(Offered(), nullptr) << "the counter is staffed: the card or note comes out at once";
    // No bill was passed in, so the payment type is whatever the customer drew and has to be
    // compared with the task instead of a fixed value.
    EXPECT_EQ(Offered()->type, c->paymentTask->paymentType);
    EXPECT_TRUE(Offered()->GetTransform().IsChildOf(c->GetTransform())) << "held in the customer's hand";
    EXPECT_TRUE(Offered()->IsFramed());
}

TEST_F(CounterInTheRestaurant, FingersReachTheNoteHeldOutAndTheDrawersButtons) {
    EnterCounter();
    CustomerAI* c = ToPaymentLine(12.30f, 20.0f, PaymentTypes::Cash);
    ASSERT_TRUE(ReportsWithin(c, 10.0f));
    Run(1);
    ASSERT_NE(Offered(), nullptr);
    EXPECT_FALSE(PlayerParts().controller->ActiveSelf()) << "the joystick and look panels would take the tap";
    const engine::Vector3 at =
        engine::Camera::Main()->WorldToScreenPoint(Offered()->GetTransform().Position());
    // z is the depth in front of the camera. For a point behind it, x and y would not mark a place
    // that a finger could press, so this is checked before the tap.
    ASSERT_GT(at.z, 0.0f) << "the counter camera sees the note";
    // The press and the release get a frame of their own, so the input code sees the tap begin and
    // end as two separate events.
    driver->PressAtPixels({at.x, at.y});
    Run(1);
    driver->Release();
    Run(1);
    EXPECT_EQ(Offered(), nullptr) << "the tap took the note";
    ASSERT_TRUE(Cash().cashScreen->ActiveInHierarchy());
    for (engine::Ref<engine::Button>* button : Cash().DenominationButtons())
        EXPECT_TRUE(driver->Click(**button)) << (*button)->GetGameObject().Name() << " takes a finger";
    // The ten values are 50 + 20 + 10 + 5 + 1 + 0.50 + 0.25 + 0.10 + 0.05 + 0.01 = 86.91. A button
    // that adds a wrong amount, or answers twice, changes the sum.
    EXPECT_FLOAT_EQ(Cash().moneyGiving, 86.91f) << "every note and coin of the drawer once";
    EXPECT_TRUE(driver->Click(*Cash().clear));
    EXPECT_TRUE(driver->Click(*Cash().closeButton));
    EXPECT_TRUE(Counter().exitedInCashPayment);
    EXPECT_TRUE(PlayerParts().controller->ActiveSelf()) << "the controls are back once the player leaves";
}

TEST_F(CounterInTheRestaurant,
       ACustomerReportingToAnEmptyCounterWaitsFacingItAndHoldsOutWhenThePlayerArrives) {
    CustomerAI* c = ToPaymentLine();
    ASSERT_TRUE(ReportsWithin(c, 10.0f));
    RunSeconds(1.0f);
    EXPECT_EQ(Offered(), nullptr) << "nobody behind the counter: nothing is held out";
    const engine::Vector3 look = Line().lookPoint->GetTransform().Position();
    // Height is dropped from both directions before they are compared, so a look point above or
    // below the customer does not count as facing away. A dot product above 0.9 allows about 25
    // degrees of error.
    const engine::Vector3 to = (look - c->GetTransform().Position()).Horizontal().Normalized();
    EXPECT_GT(engine::Dot(c->GetTransform().Forward().Horizontal().Normalized(), to), 0.9f)
        << "the customer waits facing the counter";
    // A tap on the card while the player is not at the counter does nothing.
    Entry().Interact();
    // Interact starts the 2 s move behind the counter. After 1 s the player is still on the way,
    // and the further 1.1 s below brings the total to 2.1 s, just past the arrival.
    RunSeconds(1.0f);
    EXPECT_EQ(Offered(), nullptr) << "the player is still on the way behind the counter";
    RunSeconds(1.1f);
    EXPECT_NE(Offered(), nullptr) << "the player is there: the card or note comes out";
}

TEST_F(CounterInTheRestaurant, PaymentsRaiseMoneyIncomeAndTheCountAndThePaidWalkOutAndBackToThePool) {
    EnterCounter();
    // Both customers are queued before the first one pays. That is what keeps the exit hidden
    // after the first payment and lets it appear after the second.
    CustomerAI* first = ToPaymentLine(12.30f, 20.0f, PaymentTypes::Cash);
    CustomerAI* second = ToPaymentLine(7.0f, 7.0f, PaymentTypes::Card);
    ASSERT_TRUE(ReportsWithin(first, 10.0f));
    Run(1);
    // The figures before payment are kept and the later checks compare differences, so the test
    // does not depend on the money or income the scene starts with.
    const float money = Money();
    const int count = CustomerCount();
    const float income = engine::Prefs::GetFloat(game::DayStatistics::IncomeKey);

    PayAtTheCounter();
    EXPECT_NEAR(Money(), money + 12.30f, 0.001f) << "20 taken, 7.70 given back";
    EXPECT_EQ(CustomerCount(), count + 1);
    EXPECT_EQ(first->TaskName(), "LeaveTask_Customer");
    // Either the shared screen or the drawer inside it may be the one switched off, as the drawer
    // is out of sight in both cases.
    EXPECT_FALSE(ScreenOpen() && Cash().cashScreen->ActiveSelf()) << "the drawer closes once paid";
    EXPECT_FALSE(ExitShown()) << "one customer still waits in the line";

    ASSERT_TRUE(ReportsWithin(second, 10.0f)) << "the next customer steps up and reports";
    Run(1);
    PayAtTheCounter();
    // The second bill comes on top of the first: 12.30 + 7.00 = 19.30 above the starting money.
    EXPECT_NEAR(Money(), money + 19.30f, 0.001f);
    EXPECT_EQ(CustomerCount(), count + 2);
    EXPECT_TRUE(ExitShown()) << "the last customer has paid: the player may leave";
    EXPECT_NEAR(engine::Prefs::GetFloat(game::DayStatistics::IncomeKey), income + 19.30f, 0.001f)
        << "both bills count in the day's income";

    EXPECT_TRUE(RunUntil([&] { return !first->GetGameObject().ActiveSelf(); }, 40.0f))
        << "the paid customer walks out to the street and is switched off";
    // The pool is searched by object address, so another body of the same kind would not pass for
    // this customer.
    EXPECT_NE(std::find_if(Spawner().customers.begin(), Spawner().customers.end(),
                           [&](const auto& b) { return b.Get() == &first->GetGameObject(); }),
              Spawner().customers.end())
        << "and is back in the pool";

    Counter().ExitComputer();
    EXPECT_EQ(Player().State(), game::SimulationPlayer::States::None);
    EXPECT_TRUE(Counter().IsEmpty());
    EXPECT_FALSE(Counter().collider->Enabled()) << "the station rests for 2 s after an exit";
    // The extra 0.1 s, about six frames, keeps the check clear of the exact moment when the pause
    // ends.
    RunSeconds(ServicePointManager::kVolumePauseSeconds + 0.1f);
    EXPECT_TRUE(Counter().collider->Enabled());
}

TEST_F(CounterInTheRestaurant, LeavingMidPaymentAndReturningReopensTheSameScreenWithTheSameAmounts) {
    EnterCounter();
    CustomerAI* c = ToPaymentLine(12.30f, 20.0f, PaymentTypes::Cash);
    ASSERT_TRUE(ReportsWithin(c, 10.0f));
    Run(1);
    Offered()->Interact();
    Cash().IncreaseGivingMoney(5.0f);
    Cash().OnClickClose();
    EXPECT_TRUE(Counter().exitedInCashPayment);
    // The two flags tell the counter which screen to reopen, so leaving the cash screen must not
    // set the card one.
    EXPECT_FALSE(Counter().exitedInCardPayment);
    EXPECT_TRUE(Counter().IsEmpty());
    EXPECT_FALSE(ScreenOpen());
    EXPECT_EQ(Player().State(), game::SimulationPlayer::States::None);
    EXPECT_EQ(Counter().currentAI.Get(), c) << "the customer stays at the counter";

    // The station's collider is off for this long after an exit, so the player waits it out before
    // using the station again.
    RunSeconds(ServicePointManager::kVolumePauseSeconds + 0.1f);
    EnterCounter();
    EXPECT_TRUE(ScreenOpen());
    EXPECT_TRUE(Cash().cashScreen->ActiveSelf()) << "straight back into the cash screen";
    EXPECT_FALSE(ExitShown());
    EXPECT_FLOAT_EQ(Cash().moneyReceived, 20.0f);
    EXPECT_FLOAT_EQ(Cash().moneyChange, 7.70f);
    EXPECT_FLOAT_EQ(Cash().moneyGiving, 5.0f) << "the change counted before leaving is still there";
    EXPECT_EQ(Offered(), nullptr) << "the customer is not asked for the money again";
    // The 5.00 counted earlier plus 1 + 1 + 0.5 + 0.1 + 0.1 = 2.70 gives the exact change of 7.70.
    // AcceptMoney refuses another sum, so the customer leaving below proves that the first 5.00
    // was really kept.
    for (float money : {1.0f, 1.0f, 0.5f, 0.1f, 0.1f}) Cash().IncreaseGivingMoney(money);
    Cash().AcceptMoney();
    EXPECT_EQ(c->TaskName(), "LeaveTask_Customer");
}

TEST_F(CounterInTheRestaurant, ABillOfZeroIsAcceptedWithoutAnyScreen) {
    EnterCounter();
    const float money = Money();
    const int count = CustomerCount();
    CustomerAI* c = ToPaymentLine(0.0f, 0.0f, PaymentTypes::Card);
    // Waits for the leave task instead of the report. With nothing to pay the customer can be
    // finished as soon as it reaches the counter, so currentAI might not be seen between two
    // frames.
    ASSERT_TRUE(RunUntil([&] { return c->TaskName() == "LeaveTask_Customer"; }, 10.0f));
    EXPECT_EQ(Offered(), nullptr);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_FALSE(Card().cardPaymentComputerScreen->ActiveSelf());
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(CustomerCount(), count + 1);
    EXPECT_TRUE(ExitShown());
}

TEST_F(CounterInTheRestaurant, ThreeCustomersInThePaymentLineRejoinInOrderOneSecondAfterARestart) {
    std::vector<CustomerAI*> queued;
    for (int i = 0; i < 3; ++i) queued.push_back(ToPaymentLine());
    // Waits for the head to report as well as for the count, so the restart happens with one
    // customer at the counter and two behind.
    ASSERT_TRUE(RunUntil([&] { return Line().CustomerCount() == 3 && Reported(queued[0]); }, 15.0f));
    std::vector<std::string> order;
    // Paths are kept because Relaunch destroys the world, after which the pointers in queued must
    // not be used. The same path finds the matching body in the new world.
    for (const auto& c : Line().Customers()) order.push_back(c->GetGameObject().Path());

    Relaunch();
    if (HasFatalFailure()) return;
    // The check below holds only while kSettleFrames is shorter than the one-second wait before
    // the customers rejoin.
    Run(scene_test::kSettleFrames);
    EXPECT_TRUE(Line().IsEmpty()) << "the saved customers wait a second before they rejoin";
    for (const std::string& path : order) {
        const engine::GameObject* body = Find(path);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->ActiveSelf()) << path << " is back in the restaurant";
    }
    RunSeconds(1.0f);
    ASSERT_EQ(Line().CustomerCount(), 3);
    for (size_t i = 0; i < order.size(); ++i) {
        const CustomerAI* c = Line().Customers()[i].Get();
        EXPECT_EQ(c->GetGameObject().Path(), order[i]) << "place " << i + 1;
        EXPECT_EQ(c->TaskName(), "PaymentTask_Customer");
        // The dish comes back through its place in the food list, so the restored customer must
        // point at the very same entry.
        EXPECT_EQ(c->orderedFood, Dish());
        EXPECT_FLOAT_EQ(c->paymentTask->totalPrice, engine::RoundToCents(game::DishSalePrice(*Dish())))
            << "the bill is drawn anew from the dish";
    }
    const CustomerAI* head = Line().Customers()[0].Get();
    EXPECT_TRUE(ReportsWithin(head, 10.0f)) << "the head walks up and reports to the counter";
    // A restored body that was also still in the pool could be handed out a second time as a new
    // customer while it stands in the line.
    for (const auto& body : Spawner().customers) {
        for (const std::string& path : order)
            EXPECT_NE(body->Path(), path) << "a restored customer left the pool";
    }
    EXPECT_EQ(Problems(), "");
}

struct BadFile {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits, without spaces.
    const char* name;
    const char* contents;
};

class UnusablePaymentLineFiles : public CounterInTheRestaurant,
                                 public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusablePaymentLineFiles, AreLoggedKeptAsideAndTheLineStartsEmpty) {
    const std::string path = dir.File(game::ServicePointSaveLoad::kFileName);
    // The scene has already loaded by now, so the file is written late and InitializeCustomers is
    // called by hand to make it read this one.
    ASSERT_TRUE(engine::AtomicWriteFile(path, GetParam().contents));
    const size_t pooled = Spawner().customers.size();
    Saver().InitializeCustomers();
    // Customers rejoin one second after a load. Running 1.5 s means that a customer restored by
    // mistake would already stand in the line when it is checked.
    RunSeconds(1.5f);
    EXPECT_TRUE(Line().IsEmpty());
    EXPECT_EQ(Spawner().customers.size(), pooled) << "no body left the pool";
    EXPECT_NE(Problems().find("error: "), std::string::npos) << Problems();
    EXPECT_EQ(engine::ReadRegularFile(path + ".bad").text, GetParam().contents) << "kept aside as it was";
    // The original name must be free again, otherwise the next start would read the same unusable
    // file once more.
    EXPECT_EQ(engine::ReadRegularFile(path).status, engine::ReadResult::Status::Missing);
}

// The cases go from text that is not JSON, through JSON of the wrong shape, to well-formed records
// that name a missing customer or dish. Two of them put a usable record first, followed by prefab
// 99 or by prefab 2 a second time. A loader that restored customers while still reading would take
// one body before it met the bad record, and the pool size check would catch that.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusablePaymentLineFiles,
    ::testing::Values(
        BadFile{"Empty", ""}, BadFile{"Truncated", R"({"Customers":[{"position":{"x":1,"y":0,"z":2},"prefa)"},
        BadFile{"NotTheWrapper", R"([{"prefabIndex":0,"foodIndex":0}])"},
        BadFile{"ARecordOfTheWrongShape",
                R"({"Customers":[{"position":[1,0,2],"prefabIndex":0,"foodIndex":0}]})"},
        BadFile{"ACustomerThatDoesNotExist",
                R"({"Customers":[{"position":{"x":6,"y":0,"z":1.7},"prefabIndex":0,"foodIndex":0},)"
                R"({"position":{"x":5,"y":0,"z":1.7},"prefabIndex":99,"foodIndex":0}]})"},
        BadFile{"ADishThatDoesNotExist",
                R"({"Customers":[{"position":{"x":6,"y":0,"z":1.7},"prefabIndex":0,"foodIndex":40}]})"},
        BadFile{"OneCustomerTwice",
                R"({"Customers":[{"position":{"x":6,"y":0,"z":1.7},"prefabIndex":2,"foodIndex":0},)"
                R"({"position":{"x":5,"y":0,"z":1.7},"prefabIndex":2,"foodIndex":0}]})"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

}  // namespace
