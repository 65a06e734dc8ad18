/*
 * Takes a customer from joining the door line to being given a seat. Enter books a place and
 * starts the walk; Do then runs one step a frame, first GetInLine until the customer arrives as
 * head of the line, then LookForSeat until the manager finds a seat. The first arrival at a place
 * switches the pose to idle and tells the line.
 */
#include "customers/door_task.h"

#include <cassert>

#include "customers/customer_ai.h"
#include "customers/customer_ai_animation.h"
#include "customers/customer_components.h"
#include "customers/line.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "frame/music_components.h"
#include "frame/registries.h"

namespace game {

void RestaurantDoorTask_Customer::Enter(CustomerAI& owner) {
    customer = &owner;
    // The task component is reused, so a flag left from an earlier visit would make FirstArrival
    // skip its work.
    amIWaitingInLine = false;
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const CustomerComponents* cc = scene ? scene->customerComponents.Get() : nullptr;
    restaurantDoorLine = cc ? cc->restaurantDoorLine : nullptr;
    if (RestaurantDoorLine* line = restaurantDoorLine.Get())
        owner.targetPosition = line->AddCustomerToLineAndGetTargetPosition(owner);
    if (CustomerAIAnimation* a = owner.animation.Get()) a->Walk();
    machine.SetState(States::GetInLine);
}

void RestaurantDoorTask_Customer::Abandon() {
    if (RestaurantDoorLine* line = restaurantDoorLine.Get()) {
        if (const CustomerAI* c = customer.Get()) line->RemoveCustomer(*c);
    }
    amIWaitingInLine = false;
}

void RestaurantDoorTask_Customer::Do() {
    CustomerAI* c = customer.Get();
    if (!c) return;
    switch (machine.Current()) {
        case States::GetInLine:
            StepGetInLine(*c);
            break;
        case States::LookForSeat:
            StepLookForSeat(*c);
            break;
        default:
            assert(false && "a door task state without a step");
    }
}

void RestaurantDoorTask_Customer::StepGetInLine(CustomerAI& c) {
    const RestaurantDoorLine* line = restaurantDoorLine.Get();
    // Only the head goes on to look for a seat. The others stand at their places and run this step
    // again next frame, which is how they notice that they have become head.
    const bool head = line && line->FirstCustomer() == &c;
    if (head && c.WalkTo(c.targetPosition, kHeadArrivalDistance)) {
        FirstArrival(c);
        machine.SetState(States::LookForSeat);
        return;
    }
    if (c.WalkTo(c.targetPosition, kPlaceArrivalDistance)) {
        FirstArrival(c);
        c.TurnTowardsLookPoint();
    }
}

void RestaurantDoorTask_Customer::FirstArrival(CustomerAI& c) {
    // This is reached on every frame spent at the place; the flag lets the pose change and the
    // notice to the line happen once.
    if (amIWaitingInLine) return;
    amIWaitingInLine = true;
    if (CustomerAIAnimation* a = c.animation.Get()) a->Idle();
    if (RestaurantDoorLine* line = restaurantDoorLine.Get()) {
        line->CustomerReachedTheLine(c);
        c.lookPoint = line->GetLookPoint(c);
    }
}

void RestaurantDoorTask_Customer::StepLookForSeat(CustomerAI& c) {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    RestaurantManager* manager = scene ? scene->restaurantManager.Get() : nullptr;
    Seat* seat = nullptr;
    Table* table = nullptr;
    if (manager && manager->LookForEmptySeat(seat, table)) {
        if (RestaurantDoorLine* line = restaurantDoorLine.Get()) line->RemoveCustomerFromLine();
        c.seat = seat;
        c.table = table;
        if (const engine::GameObject* stop = seat->customerStopPoint.Get())
            c.targetPosition = stop->GetTransform().Position();
        table->AddCharacter(c);
        if (MusicComponents* music = scene->musicComponents.Get()) music->PlayDoorBellWhenCharacterEnters();
        c.TurnTowardsLookPoint();
        // Comes last, when seat, table and target position are already set on the customer.
        c.GoToTable();
        return;
    }
    // No free seat: the state stays as it is and the search is repeated next frame.
    c.TurnTowardsLookPoint();
}

}  // namespace game
