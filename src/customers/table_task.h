// TableTask_Customer: a customer at a table: to the seat, sit, choose a dish, wait for the order to
// be taken (kPatienceSeconds, then angry and away), wait for the dish with no limit, eat, leave a
// dirty plate and go to pay.
//
//   GoToTable -> DecideOrder -> WaitPlayerToGiveOrder -> WaitFood -> GettingFood -> EatFood -> AteFood
//                                         \-> Angry (no order within the patience) -> leave
//   LoadedInTable: a restored customer waits here until LoadedCustomer sets its state.
//
// Table service, the waiter and the onboarding act from outside: `ordered`, TakePlateToTable,
// EatingForTutorial.
#pragma once

#include "customers/customer_task.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"
#include "frame/state_machine.h"

namespace game {

class TableTask_Customer : public engine::Component, public ICustomerTask {
  public:
    enum class States {
        GoToTable = 0,
        DecideOrder = 1,
        WaitPlayerToGiveOrder = 2,
        WaitFood = 3,
        GettingFood = 4,
        EatFood = 5,
        AteFood = 6,
        Angry = 7,
        LoadedInTable = 8,
    };
    static constexpr StateNames<States, 9> kStateNames = {"GoToTable", "DecideOrder", "WaitPlayerToGiveOrder",
                                                          "WaitFood",  "GettingFood", "EatFood",
                                                          "AteFood",   "Angry",       "LoadedInTable"};
    static constexpr float kSeatArrivalDistance = 0.6f;  // metres from the seat's stop point
    static constexpr float kSitDownSeconds = 1.0f;       // from the stop point onto the seat
    static constexpr float kPlateJumpHeight = 0.3f;      // metres
    static constexpr float kPlateJumpSeconds = 1.0f;
    static constexpr float kAngryBubbleSeconds = 4.0f;
    static constexpr size_t kLogLineBytes = 160;       // a longer angry line is cut in the log
    static constexpr float kAngryLeaveSeconds = 2.0f;  // after getting angry, the walk out
    static constexpr float kTutorialEatingSeconds = 8.0f;

    static constexpr float kPatienceSeconds = 30.0f;
    static constexpr float kEatingSeconds = 20.0f;

    engine::Ref<CustomerAI> customer;
    float waitingToGivingOrderTimeInSeconds = kPatienceSeconds;  // patience before the order is taken
    float givingOrderTimeInSeconds = 0.0f;                       // time spent waiting for the order
    float eatingTotalTimeInSeconds = kEatingSeconds;
    float eatingTimeInSeconds = 0.0f;
    bool ordered = false;                       // set by whoever takes the order
    bool leaveIfPlayerDoesntTakeOrder = true;   // patience applies
    engine::Ref<engine::GameObject> foodPlate;  // the dish in front of the customer

    void Enter(CustomerAI& owner) override;
    void Do() override;
    void Abandon() override;
    std::string_view TaskName() const override { return "TableTask_Customer"; }
    std::string_view StateName() const override { return machine.CurrentName(); }
    States State() const { return machine.Current(); }
    // Seconds of patience left while waiting for the order to be taken; negative when none applies.
    float PatienceLeft() const;

    bool CustomerWaitingForOrder() const { return machine.Is(States::WaitPlayerToGiveOrder); }
    bool CustomerWaitingForFood() const { return machine.Is(States::WaitFood); }
    bool CustomerEatingFood() const { return machine.Is(States::EatFood); }
    // Serving: the plate jumps onto the seat's plate point, then the customer eats.
    void TakePlateToTable(engine::GameObject& plate);
    void EatingForTutorial() { eatingTotalTimeInSeconds = kTutorialEatingSeconds; }
    // Restoring a saved customer (right after CustomerAI::LoadInTable).
    void LoadedCustomer(States loadedState);
    // Starts the task already restored (LoadInTable).
    void EnterLoaded(CustomerAI& owner);

  private:
    void StepGoToTable(CustomerAI& c);
    void StepDecideOrder(CustomerAI& c);
    void StepWaitPlayerToGiveOrder(CustomerAI& c);
    void StepEatFood(CustomerAI& c);
    void SitDown(CustomerAI& c, bool turnAtOnce);
    void LeftTable(CustomerAI& c);
    void GetAngry(CustomerAI& c);
    void FinishEating(CustomerAI& c, bool returnDishPlate);
    void PlacePlate(engine::GameObject& plate);
    void OpenPopUp(const engine::Sprite& sprite);
    void ClosePopUp();
    void TurnToPlate(CustomerAI& c);
    void Prepare(CustomerAI& owner);

    StateMachine<TableTask_Customer, States, 9> machine{*this, kStateNames, States::GoToTable};
};

}  // namespace game
