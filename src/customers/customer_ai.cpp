/*
 * Keeps a customer's current task and hands control from one task to the next. Each update runs
 * the current task's Do, and a switch abandons the old task before the new one enters. The walking
 * and turning helpers pass requests on to the movement component, and Close clears the customer's
 * state before the body goes back to the spawner.
 */
#include "customers/customer_ai.h"

#include "customers/ai_movement.h"
#include "customers/customer_ai_animation.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "customers/door_task.h"
#include "customers/leave_task.h"
#include "customers/payment_task.h"
#include "customers/table.h"
#include "customers/table_task.h"
#include "frame/registries.h"

namespace game {

void CustomerAI::OnUpdate() {
    if (task) task->Do();
}

void CustomerAI::AssignNewTask(ICustomerTask* next) {
    if (task) task->Abandon();
    // The pointer is set before Enter, so a task that switches again while entering is not
    // overwritten afterwards. A null next leaves the customer without a task.
    task = next;
    if (task) task->Enter(*this);
}

void CustomerAI::NewSpawned() {
    AssignNewTask(doorTask.Get());
}

void CustomerAI::GoToTable() {
    AssignNewTask(tableTask.Get());
}

void CustomerAI::Payment() {
    AssignNewTask(paymentTask.Get());
}

void CustomerAI::LeaveScene() {
    AssignNewTask(leaveTask.Get());
}

void CustomerAI::LoadInTable(Table& table_, Seat& seat_) {
    // Seat and table are stored first, so they are in place when EnterLoaded runs.
    table = &table_;
    seat = &seat_;
    if (task) task->Abandon();
    TableTask_Customer* t = tableTask.Get();
    task = t;
    if (t) t->EnterLoaded(*this);
}

void CustomerAI::Close() {
    // The task is abandoned while seat, table and dish are still set, so its cleanup can still
    // read them.
    if (task) task->Abandon();
    task = nullptr;
    targetPosition = engine::Vector3::Zero();
    lookPoint = nullptr;
    seat = nullptr;
    table = nullptr;
    orderedFood = nullptr;
    if (CustomerAIAnimation* a = animation.Get()) a->Idle();
    if (CustomerAIMovement* m = movement.Get()) {
        m->ForgetDestination();
        m->RestoreSpeed();
    }
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const CustomerComponents* cc = scene ? scene->customerComponents.Get() : nullptr;
    if (CustomerSpawner* spawner = cc ? cc->customerSpawner.Get() : nullptr) {
        spawner->CloseCustomer(GetGameObject());
    } else {
        GetGameObject().SetActive(false);
    }
}

bool CustomerAI::WalkTo(engine::Vector3 target, float tolerance) {
    CustomerAIMovement* m = movement.Get();
    if (!m) return false;
    if (m->HasReachedPosition(target, tolerance)) return true;
    // Meant to be repeated until it returns true; GoToPosition drops a request for an unchanged
    // destination.
    m->GoToPosition(target);
    return false;
}

void CustomerAI::TurnTowards(engine::Vector3 point) {
    if (CustomerAIMovement* m = movement.Get()) m->RotateToPosition(point, kRotationSpeed);
}

void CustomerAI::TurnTowardsLookPoint() {
    if (const engine::GameObject* look = lookPoint.Get()) TurnTowards(look->GetTransform().Position());
}

}  // namespace game
