// CustomerAI: one customer's shared data and its current task (door -> table -> payment -> leave;
// door -> leave at the day's end; table -> leave when angry). The tasks are components on the
// same body; the spawner starts a life with NewSpawned and Close hands the body back.
#pragma once

#include "customers/customer_task.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

class CustomerAIAnimation;
class CustomerAIMovement;
class CustomerAIUI;
class Food;
class LeaveTask_Customer;
class PaymentTask_Customer;
class RestaurantDoorTask_Customer;
class Seat;
class Table;
class TableTask_Customer;

class CustomerAI : public engine::Component {
  public:
    // Every turn of a customer uses this speed (a slerp factor per second).
    static constexpr float kRotationSpeed = 25.0f;

    ICustomerTask* task = nullptr;  // the current task: one of the task components below, or none
    engine::Ref<CustomerAIMovement> movement;
    engine::Ref<CustomerAIAnimation> animation;
    engine::Ref<CustomerAIUI> ui;
    engine::Ref<engine::GameObject> cardPoint;  // the hand where a card is held out
    engine::Ref<engine::GameObject> cashPoint;  // the hand where a note is held out
    engine::Vector3 targetPosition;             // where the customer is walking to
    engine::Ref<engine::GameObject> lookPoint;  // what it faces while waiting
    engine::Ref<Seat> seat;                     // set while it has a seat
    engine::Ref<Table> table;
    const Food* orderedFood = nullptr;  // the dish ordered: catalogue data, alive as long as the game
    // The body's four tasks (scene references).
    engine::Ref<RestaurantDoorTask_Customer> doorTask;
    engine::Ref<TableTask_Customer> tableTask;
    engine::Ref<PaymentTask_Customer> paymentTask;
    engine::Ref<LeaveTask_Customer> leaveTask;

    const Food* OrderedFood() const { return orderedFood; }

    void OnUpdate() override;

    // A life begins: the door task (called by the spawner).
    void NewSpawned();
    void GoToTable();
    void Payment();
    void LeaveScene();
    // Restoring a seated customer: seat and table set, the table task waits in LoadedInTable.
    void LoadInTable(Table& table_, Seat& seat_);
    // End of life: no task, no seat, idle, the walking speed restored, back into the pool.
    void Close();

    // True when within `tolerance` metres (horizontally) of `target`; otherwise asks the agent to go.
    bool WalkTo(engine::Vector3 target, float tolerance);
    // A turn towards the point at kRotationSpeed.
    void TurnTowards(engine::Vector3 point);
    void TurnTowardsLookPoint();

    std::string_view TaskName() const { return task ? task->TaskName() : std::string_view(); }
    std::string_view StateName() const { return task ? task->StateName() : std::string_view(); }

  private:
    void AssignNewTask(ICustomerTask* next);
};

}  // namespace game
