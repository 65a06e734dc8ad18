// LeaveTask_Customer: out through the door to the point just outside, then to a random leave point
// on the street, where the body goes back to the pool.
#pragma once

#include "customers/customer_task.h"
#include "engine/core/world.h"
#include "frame/state_machine.h"

namespace game {

class LeaveTask_Customer : public engine::Component, public ICustomerTask {
  public:
    enum class States { OutRestaurant = 0, Leave = 1 };
    static constexpr StateNames<States, 2> kStateNames = {"OutRestaurant", "Leave"};
    static constexpr float kArrivalDistance = 0.5f;  // metres

    engine::Ref<CustomerAI> customer;

    void Enter(CustomerAI& owner) override;
    void Do() override;
    std::string_view TaskName() const override { return "LeaveTask_Customer"; }
    std::string_view StateName() const override { return machine.CurrentName(); }
    States State() const { return machine.Current(); }

  private:
    StateMachine<LeaveTask_Customer, States, 2> machine{*this, kStateNames, States::OutRestaurant};
};

}  // namespace game
