// Line: customers queuing on numbered places, the head first. Places are numbered from 1: a
// Straight line puts place n at its own position plus (n - 1) x lineDistance along lineAxis
// (towards the negative side for Minus); a Node line puts it on nodes[n - 1].
//
// RestaurantDoorLine is where customers wait for a seat (it sends everyone home when the day
// ends); PaymentLine is the counter's queue. A line only holds alive customers; the head leaves
// through RemoveCustomerFromLine, and everyone behind walks up by themselves.
#pragma once

#include <vector>

#include "customers/payment_counter.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

class CustomerAI;

class Line : public engine::Component {
  public:
    enum class LineType : int { Straight = 0, Node = 1 };
    enum class LineAxis : int { X = 0, Y = 1, Z = 2 };
    enum class LineDirection : int { Minus = 0, Plus = 1 };

    static constexpr float kDefaultLineDistance = 1.0f;  // metres
    // Lines rarely grow past the spawner's limit; the reserve keeps joining allocation-free.
    static constexpr size_t kReservedPlaces = 32;

    LineType lineType = LineType::Straight;
    LineAxis lineAxis = LineAxis::Z;
    LineDirection lineDirection = LineDirection::Minus;
    float lineDistance = kDefaultLineDistance;    // spacing of a straight line, metres (> 0)
    engine::Ref<engine::GameObject> nodesParent;  // a node line's places are its children, in order
    std::vector<engine::Ref<engine::GameObject>> nodes;
    std::vector<engine::Ref<CustomerAI>> customers;  // first = head of the line
    engine::Ref<engine::GameObject> lookPoint;       // what the head faces

    // Checks the spacing and fills `nodes` from `nodesParent`.
    void OnCreate() override;

    // Appends the customer and returns the position of its place (the new last place).
    engine::Vector3 AddCustomerToLineAndGetTargetPosition(CustomerAI& customer);
    // Appends the customer unless it is already in the line.
    void CustomerReachedTheLine(CustomerAI& customer);
    // Removes the head and gives everyone behind their new place and what to face.
    void RemoveCustomerFromLine();
    // Takes one customer out wherever it stands (a customer sent home from the middle of the line).
    void RemoveCustomer(const CustomerAI& customer);
    CustomerAI* FirstCustomer() const;
    bool IsEmpty() const { return customers.empty(); }
    int CustomerCount() const { return static_cast<int>(customers.size()); }
    const std::vector<engine::Ref<CustomerAI>>& Customers() const { return customers; }
    bool Contains(const CustomerAI& customer) const;
    // The head faces lookPoint; everyone else faces the customer just in front.
    engine::GameObject* GetLookPoint(const CustomerAI& customer) const;
    // Place n, counted from 1.
    engine::Vector3 GetLinePosition(int n) const;

  protected:
    void Rearrange();
};

class RestaurantDoorLine : public Line {
  public:
    void OnCreate() override;
    // From the last customer to the first: each leaves the scene and the line.
    void SendEveryoneHome();

  private:
    engine::Subscription emptyOnDayEnd;
};

// The counter and its saver belong to the checkout, a folder above this one: each registers here
// with the component that owns it, and reads as null once that component is gone.
class PaymentLine : public Line {
  public:
    // The saver (ServicePointSaveLoad) restores the saved queue when the line starts.
    void SetSaveLoad(engine::Component& owner, PaymentLineSaver& saver);
    PaymentLineSaver* SaveLoad() const { return saveLoadOwner ? saveLoad : nullptr; }
    // The counter (ServicePointManager) the head of the line reports to.
    void SetCounter(engine::Component& owner, PaymentCounter& counter_);
    PaymentCounter* Counter() const { return counterOwner ? counter : nullptr; }

    void OnStart() override;

  private:
    engine::Ref<engine::Component> saveLoadOwner;
    PaymentLineSaver* saveLoad = nullptr;
    engine::Ref<engine::Component> counterOwner;
    PaymentCounter* counter = nullptr;
};

}  // namespace game
