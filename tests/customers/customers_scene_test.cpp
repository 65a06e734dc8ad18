// Customers in the real restaurant: when the spawner lets one in, the door line, the tutorial
// table's seats, patience, and the day's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "customers/customer_ai.h"
#include "customers/customer_ai_ui.h"
#include "customers/customer_components.h"
#include "customers/customer_pose.h"
#include "customers/customer_spawner.h"
#include "customers/door_task.h"
#include "customers/line.h"
#include "customers/payment_task.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/table_task.h"
#include "economy/day_night_cycle.h"
#include "economy/day_statistics.h"
#include "engine/anim/animator.h"
#include "engine/storage/prefs.h"
#include "frame/pool.h"
#include "menu/food.h"
#include "scene/scene_fixture.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/open_close_board.h"

namespace {

using game::CustomerAI;
using game::DayNightCycle;

// Lets customers into the loaded restaurant one at a time and follows them from the door line to a
// seat, the payment line and the way out. SetUp opens the sign, sets the day to Started and
// cancels the scheduled spawns, so customers come from Spawn or from SpawnTick calls made by a
// test. StateOf joins the task and state names, and RunUntil runs frames until a test's condition
// holds. Most checks then read the seat, the lines and the pool, which a customer's body leaves on
// entering and returns to after walking out.
class CustomersInTheRestaurant : public scene_test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        if (HasFatalFailure()) return;
        RunSeconds(1.5f);  // the day's first start has run (it sets NotStarted)
        // The order matters: the day's first start sets NotStarted, so opening the day before that
        // run would be undone by it.
        Sign().Open();
        Cycle().dayPart = DayNightCycle::DayParts::Started;
        // The tests let customers in themselves.
        Spawner().CancelScheduled(game::CustomerSpawner::kSpawnCall);
    }

    game::CustomerComponents& Components() const { return *Scene().customerComponents; }
    game::CustomerSpawner& Spawner() const { return *Components().customerSpawner; }
    game::RestaurantDoorLine& DoorLine() const { return *Components().restaurantDoorLine; }
    DayNightCycle& Cycle() const { return *Scene().dayNightCycle; }
    game::OpenCloseBoard& Sign() const { return *Scene().restaurantManager->openCloseBoard; }
    game::Table& Tutorial() const { return *Scene().restaurantManager->Tables().at(0); }

    std::vector<CustomerAI*> Alive() const {
        std::vector<CustomerAI*> out;
        // AllCustomers also holds the bodies resting in the pool, so an active body is what marks
        // a customer as present. Null entries are skipped.
        for (const auto& body : Spawner().AllCustomers()) {
            if (body && body->ActiveSelf()) out.push_back(body->GetComponent<CustomerAI>());
        }
        return out;
    }
    // The new customer is found by comparing the active bodies before and after the call. Null
    // means that no further body became active, which callers must check before using the result.
    CustomerAI* Spawn() {
        const std::vector<CustomerAI*> before = Alive();
        Spawner().SpawnCustomer();
        for (CustomerAI* c : Alive()) {
            if (std::find(before.begin(), before.end(), c) == before.end()) return c;
        }
        return nullptr;
    }
    // Runs frames until `done` holds, at most `seconds`; whether it did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // A limit of 40 s is at most 2400 frames. The last check after the loop still counts a
        // change made by the final frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }
    static std::string StateOf(const CustomerAI& c) {
        return std::string(c.TaskName()) + "." + std::string(c.StateName());
    }
    // The body's forward and the direction to `point` agree within about 25 degrees.
    static bool Faces(const CustomerAI& c, engine::Vector3 point) {
        const engine::Transform& t = c.GetTransform();
        const engine::Vector3 to = (point - t.Position()).Horizontal().Normalized();
        return engine::Dot(t.Forward().Horizontal().Normalized(), to) > 0.9f;
    }
};

TEST_F(CustomersInTheRestaurant, NeverSpawnWithFiveInTheDoorLineAndAlwaysWithOne) {
    ASSERT_NE(Spawn(), nullptr);
    // The tick is repeated because one spawn could be luck. If a tick let a customer in only half
    // of the time, twelve in a row would still pass about once in 4096 runs.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(DoorLine().CustomerCount(), 1);
        Spawner().SpawnTick();
        ASSERT_EQ(DoorLine().CustomerCount(), 2)
            << "with one customer waiting a spawn always happens (tick " << i << ")";
        CustomerAI* second = DoorLine().Customers()[1].Get();
        // Sends the second customer off again, so the next round starts with one in the line, as
        // the first assertion of the loop requires.
        second->Close();
    }
    while (DoorLine().CustomerCount() < 5) ASSERT_NE(Spawn(), nullptr);
    // A spawn takes a body out of the pool, so its size shows one even if the line's count did
    // not. No frames run between the two readings, so nobody walking out can return to the pool
    // and hide it.
    const size_t pooled = Spawner().customers.size();
    for (int i = 0; i < 40; ++i) Spawner().SpawnTick();
    EXPECT_EQ(DoorLine().CustomerCount(), 5);
    EXPECT_EQ(Spawner().customers.size(), pooled) << "no spawn with five in the door line";
}

struct Refusal {
    const char* name;
    // Takes the base fixture because SpawnRefusals is declared later and needs this struct as its
    // parameter. The lambdas cast down to SpawnRefusals, which is valid as the test passes itself.
    std::function<void(CustomersInTheRestaurant&)> apply;
};

// The helpers are protected in the base. The using lines make three of them public, so the lambdas
// in the parameter list, which are outside the class, can call them.
class SpawnRefusals : public CustomersInTheRestaurant, public ::testing::WithParamInterface<Refusal> {
  public:
    using CustomersInTheRestaurant::Cycle;
    using CustomersInTheRestaurant::Scene;
    using CustomersInTheRestaurant::Sign;
};

TEST_P(SpawnRefusals, LetNobodyInWhateverTheQueue) {
    // SetUp has left the sign open and the day started, so the one thing apply changes is the
    // reason for the refusal.
    GetParam().apply(*this);
    const size_t pooled = Spawner().customers.size();
    // Twenty ticks, because a single tick without a spawn could also be chance.
    for (int i = 0; i < 20; ++i) Spawner().SpawnTick();
    EXPECT_EQ(Spawner().customers.size(), pooled);
    EXPECT_TRUE(DoorLine().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Spawning, SpawnRefusals,
    ::testing::Values(
        Refusal{"SignClosed",
                [](CustomersInTheRestaurant& test) { static_cast<SpawnRefusals&>(test).Sign().Close(); }},
        Refusal{"FloorDirty",
                [](CustomersInTheRestaurant& test) {
                    game::DirtSpawner& dirt = *static_cast<SpawnRefusals&>(test).Scene().dirtSpawner;
                    // Listing one dirt as active is enough to make the floor count as dirty. It is
                    // done by hand so the test need not wait for dirt to appear.
                    dirt.activeDirts.push_back(dirt.dirts.at(0));
                }},
        Refusal{"DayNotStarted",
                [](CustomersInTheRestaurant& test) {
                    static_cast<SpawnRefusals&>(test).Cycle().dayPart = DayNightCycle::DayParts::NotStarted;
                }},
        Refusal{"DayEnded",
                [](CustomersInTheRestaurant& test) {
                    static_cast<SpawnRefusals&>(test).Cycle().dayPart = DayNightCycle::DayParts::End;
                }}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST_F(CustomersInTheRestaurant, ACustomerNobodyServesLeavesAngryAfterThirtySeconds) {
    CustomerAI* c = Spawn();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(RunUntil([&] { return StateOf(*c) == "TableTask_Customer.WaitPlayerToGiveOrder"; }, 40.0f))
        << "walked in, sat down and chose a dish; now " << StateOf(*c);
    // The seat is kept in a variable because the customer gives it up when it gets angry, and the
    // checks after that still need it.
    game::Seat* seat = c->seat.Get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->currentCustomer.Get(), &c->GetGameObject());
    EXPECT_NE(c->orderedFood, nullptr) << "a dish from the menu";
    EXPECT_TRUE(seat->popUpImage->GetTransform().Parent()->GetGameObject().ActiveSelf())
        << "the order pop-up";
    EXPECT_TRUE(Tutorial().popUpUI->ActiveSelf());
    EXPECT_GE(Scene().restaurantManager->TotalCustomerCount(), 1);
    EXPECT_GE(Cycle().totalCustomerCount(), 1) << "the day's end waits for the seated customer";

    // RunUntil stopped on the frame where the waiting state was first seen, so these seconds count
    // from the start of the wait. 29.0 + 1.2 = 30.2 s lands just past the 30 s limit.
    RunSeconds(29.0f);
    EXPECT_EQ(StateOf(*c), "TableTask_Customer.WaitPlayerToGiveOrder") << "still patient after 29 s";
    RunSeconds(1.2f);
    ASSERT_EQ(StateOf(*c), "TableTask_Customer.Angry");
    EXPECT_TRUE(seat->empty) << "an angry customer frees its seat at once";
    EXPECT_EQ(seat->currentCustomer.Get(), nullptr);
    ASSERT_TRUE(c->ui->IsBubbleOpen());
    const auto& lines = Components().angryCustomerReactions;
    EXPECT_NE(std::find(lines.begin(), lines.end(), c->ui->bubbleText->text), lines.end())
        << "'" << c->ui->bubbleText->text << "' is one of the angry reactions";
    RunSeconds(2.2f);
    EXPECT_EQ(std::string(c->TaskName()), "LeaveTask_Customer") << "walks out 2 s after getting angry";
    // The bubble opens when the customer gets angry, about 30 s into the wait, and lasts 4 s. The
    // runs so far add up to 29.0 + 1.2 + 2.2 + 2.0 = 34.4 s, so it has closed by now, while the
    // customer is already walking out.
    RunSeconds(2.0f);
    EXPECT_FALSE(c->ui->IsBubbleOpen()) << "the complaint shows for 4 s";
    ASSERT_TRUE(RunUntil([&] { return !c->GetGameObject().ActiveSelf(); }, 60.0f)) << "reaches a leave point";
    EXPECT_NE(std::find_if(Spawner().customers.begin(), Spawner().customers.end(),
                           [&](const auto& b) { return b.Get() == &c->GetGameObject(); }),
              Spawner().customers.end())
        << "back in the pool";
    EXPECT_EQ(Problems(), "");
}

TEST_F(CustomersInTheRestaurant, TheBodyWalksAndSitsAsTheAnimatorSays) {
    CustomerAI* c = Spawn();
    const game::CustomerPose& pose = *c->GetComponent<game::CustomerPose>();
    const engine::Animator& animator = *pose.animator;
    RunSeconds(1.0f);
    ASSERT_TRUE(animator.IsInState("Walk"));
    // Starting at the far ends of the range makes the first sample replace both values.
    float lowest = 180.0f, highest = -180.0f;
    for (int i = 0; i < 60; ++i) {
        Run(1);
        float pitch = pose.leftLeg->GetTransform().LocalEulerAngles().x;
        // Angles above 180 are folded to negative ones, so a leg at 340 degrees counts as -20.
        // Without this a small swing through zero would look like a range of nearly 360, and the
        // check would pass for legs that hardly move.
        if (pitch > 180.0f) pitch -= 360.0f;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_GT(highest - lowest, 30.0f) << "the legs swing while walking";

    ASSERT_TRUE(RunUntil([&] { return StateOf(*c) == "TableTask_Customer.WaitPlayerToGiveOrder"; }, 40.0f));
    // Gives the body time to move onto the seat and lower its hips before its place is measured.
    RunSeconds(1.0f);
    EXPECT_TRUE(animator.IsInState("Sit"));
    EXPECT_NEAR(pose.hips->GetTransform().LocalPosition().y, game::CustomerPose::kSittingHipHeight, 1e-3f)
        << "lowered onto the chair";
    const engine::Vector3 onSeat = c->seat->seatPoint->GetTransform().Position();
    EXPECT_LT(engine::Distance(c->GetTransform().Position().Horizontal(), onSeat.Horizontal()), 0.02f)
        << "moved onto the seat";
    EXPECT_TRUE(Faces(*c, c->seat->platePoint->GetTransform().Position())) << "facing the plate";
}

TEST_F(CustomersInTheRestaurant, WithNoFreeSeatTheHeadFacesTheDoorAndTheSecondFacesTheHead) {
    // The seats are marked as taken without anyone sitting there, so the head goes on looking for
    // a seat and the line does not move up.
    for (const auto& s : Tutorial().seats) s->empty = false;
    CustomerAI* head = Spawn();
    CustomerAI* second = Spawn();
    ASSERT_TRUE(head && second);
    // Long enough for both to reach their places and turn, since facing is checked on standing
    // customers.
    RunSeconds(30.0f);
    ASSERT_EQ(DoorLine().FirstCustomer(), head);
    EXPECT_EQ(StateOf(*head), "RestaurantDoorTask_Customer.LookForSeat");
    EXPECT_TRUE(second->doorTask->amIWaitingInLine);
    EXPECT_TRUE(Faces(*head, DoorLine().lookPoint->GetTransform().Position())) << "the head faces the door";
    EXPECT_TRUE(Faces(*second, head->GetTransform().Position())) << "the second faces the head";
    // Places count from 1, so 2 is the one behind the head. Half a metre is allowed, as a walking
    // agent does not stop on the exact point.
    EXPECT_LT(engine::Distance(second->GetTransform().Position().Horizontal(),
                               DoorLine().GetLinePosition(2).Horizontal()),
              0.5f)
        << "the second stands on the second place";
}

TEST_F(CustomersInTheRestaurant, TheDayEndSendsTheDoorLineHome) {
    for (const auto& s : Tutorial().seats) s->empty = false;
    CustomerAI* a = Spawn();
    CustomerAI* b = Spawn();
    RunSeconds(3.0f);
    // The listeners run inside Raise, so the line is already empty and both tasks have changed in
    // the checks below, with no frame in between.
    DayNightCycle::dayEnded.Raise();
    EXPECT_TRUE(DoorLine().IsEmpty());
    EXPECT_EQ(std::string(a->TaskName()), "LeaveTask_Customer");
    EXPECT_EQ(std::string(b->TaskName()), "LeaveTask_Customer");
    ASSERT_TRUE(RunUntil([&] { return Alive().empty(); }, 60.0f)) << "both walk away and go back to the pool";
}

TEST_F(CustomersInTheRestaurant, AServedCustomerEatsLeavesADirtyPlateAndQueuesToPay) {
    CustomerAI* c = Spawn();
    ASSERT_TRUE(RunUntil([&] { return StateOf(*c) == "TableTask_Customer.WaitPlayerToGiveOrder"; }, 40.0f));
    game::TableTask_Customer& table = *c->tableTask;
    table.ordered = true;  // as table service does
    // The customer notices the order on its next update, so one frame has to pass before the state
    // changes.
    Run(1);
    ASSERT_EQ(StateOf(*c), "TableTask_Customer.WaitFood");
    // The plate starts away from the table on purpose, so landing on the plate point shows that it
    // was really moved there.
    engine::GameObject* plate = Scene().kitchenComponents->spagettiPool->SpawnAndGetObject({0, 1, 5});
    ASSERT_NE(plate, nullptr);
    table.TakePlateToTable(*plate);
    EXPECT_EQ(StateOf(*c), "TableTask_Customer.GettingFood");
    RunSeconds(1.1f);
    ASSERT_EQ(StateOf(*c), "TableTask_Customer.EatFood") << "the plate lands in 1 s, then eating starts";
    EXPECT_LT(
        engine::Distance(plate->GetTransform().Position(), c->seat->platePoint->GetTransform().Position()),
        1e-3f);

    game::Seat* seat = c->seat.Get();
    // The plate landed after 1 s of the 1.1 s run, so about 0.1 s of eating is already over. This
    // run brings it to 19.6 s and the next one to 20.2 s, on either side of the 20 s limit.
    RunSeconds(19.5f);
    EXPECT_EQ(StateOf(*c), "TableTask_Customer.EatFood") << "eating takes 20 s";
    RunSeconds(0.6f);
    ASSERT_EQ(std::string(c->TaskName()), "PaymentTask_Customer");
    EXPECT_FALSE(seat->empty) << "the dirty plate keeps the seat until it is taken";
    // The seat has no customer any more but is still not empty. These are separate facts, and code
    // that looks for a free seat has to go by empty.
    EXPECT_EQ(seat->currentCustomer.Get(), nullptr);
    ASSERT_NE(seat->dirtyPlate.Get(), nullptr);
    EXPECT_TRUE(seat->dirtyPlate->ActiveSelf());
    EXPECT_FALSE(plate->ActiveSelf()) << "the dish plate went back to its pool";
    // The customer has left the table but must stay in this count until it has paid, which the 0
    // at the end of the test confirms.
    EXPECT_EQ(Scene().restaurantManager->TotalCustomerCount(), 1) << "queuing to pay still counts as inside";

    ASSERT_TRUE(RunUntil([&] { return StateOf(*c) == "PaymentTask_Customer.Payment"; }, 40.0f))
        << "walks to the head of the payment line; now " << StateOf(*c);
    game::PaymentTask_Customer& pay = *c->paymentTask;
    ASSERT_NE(c->orderedFood, nullptr);
    EXPECT_FLOAT_EQ(pay.totalPrice, engine::RoundToCents(c->orderedFood->salePrice))
        << "the bill is the dish's price";
    // The amount handed over may equal the bill but must not be below it, or the change would be
    // negative.
    EXPECT_GE(pay.gavedPrice, pay.totalPrice);
    // Nobody stands behind the counter in this test, so the request for payment and the end of it
    // are called directly.
    pay.AskPayment();
    EXPECT_TRUE(pay.paymentSystemSelected) << "card or note held out";
    pay.LeaveScene();  // as the counter does once paid
    EXPECT_EQ(engine::Prefs::GetInt(game::DayStatistics::CustomerCountKey, 0), 1);
    EXPECT_EQ(std::string(c->TaskName()), "LeaveTask_Customer");
    EXPECT_EQ(Scene().restaurantManager->TotalCustomerCount(), 0);
    EXPECT_EQ(Problems(), "");
}

}  // namespace
