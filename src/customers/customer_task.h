// ICustomerTask: one step of a customer's life (the door line, the table, the counter, the way
// out). Exactly one task is current at a time; CustomerAI calls its Do() every frame.
//
// Every body carries its four task components from the start and a change of task resets the
// old one (Abandon) instead of destroying it, so a customer's whole life allocates nothing.
#pragma once

#include <string_view>

namespace game {

class CustomerAI;

class ICustomerTask {
  public:
    virtual ~ICustomerTask() = default;
    // Once, when the task becomes current.
    virtual void Enter(CustomerAI& customer) = 0;
    // Every frame while the task is current.
    virtual void Do() = 0;
    // The task is replaced or the customer goes back to the pool: stop what is under way.
    virtual void Abandon() {}
    virtual std::string_view TaskName() const = 0;
    virtual std::string_view StateName() const = 0;
};

}  // namespace game
