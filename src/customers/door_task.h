// RestaurantDoorTask_Customer: from the street into the door line, and at the head of the line,
// within kHeadArrivalDistance of the head place, a seat: checked every frame; meanwhile the head
// faces the door and everyone behind faces the customer in front.
#pragma once

#include "customers/customer_task.h"
#include "engine/core/world.h"
#include "frame/state_machine.h"

namespace game {

class RestaurantDoorLine;

class RestaurantDoorTask_Customer : public engine::Component, public ICustomerTask {
  public:
    enum class States { GetInLine = 0, LookForSeat = 1 };
    static constexpr StateNames<States, 2> kStateNames = {"GetInLine", "LookForSeat"};
    static constexpr float kHeadArrivalDistance = 2.0f;   // metres from the head place
    static constexpr float kPlaceArrivalDistance = 0.5f;  // metres from any other place

    engine::Ref<CustomerAI> customer;
    engine::Ref<RestaurantDoorLine> restaurantDoorLine;
    bool amIWaitingInLine = false;

    void Enter(CustomerAI& owner) override;
    void Do() override;
    void Abandon() override;
    std::string_view TaskName() const override { return "RestaurantDoorTask_Customer"; }
    std::string_view StateName() const override { return machine.CurrentName(); }
    States State() const { return machine.Current(); }

  private:
    void StepGetInLine(CustomerAI& c);
    void StepLookForSeat(CustomerAI& c);
    void FirstArrival(CustomerAI& c);

    StateMachine<RestaurantDoorTask_Customer, States, 2> machine{*this, kStateNames, States::GetInLine};
};

}  // namespace game
