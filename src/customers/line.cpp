/*
 * Keeps customers in a vector whose index gives the place: index k stands on place k + 1. Joining
 * appends and hands back a position; leaving erases and calls Rearrange, which writes new targets
 * and look points into the customers themselves. The restaurant door variant empties itself on the
 * day-end event, and the payment variant holds links to the counter and the saver that other
 * components register.
 */
#include "customers/line.h"

#include <algorithm>
#include <string>

#include "customers/customer_ai.h"
#include "economy/day_night_cycle.h"
#include "engine/core/log.h"

namespace game {

using engine::Vector3;

void Line::OnCreate() {
    if (lineDistance <= 0.0f) {
        engine::Log::Warning("lineDistance must be greater than 0. Setting to default value of 1.");
        lineDistance = kDefaultLineDistance;
    }
    if (lineType == LineType::Node && nodesParent) {
        nodes.clear();
        for (engine::Transform* child : nodesParent->GetTransform().Children()) {
            nodes.emplace_back(&child->GetGameObject());
        }
    }
    customers.reserve(kReservedPlaces);
}

// Counting after the append gives the newcomer's own place: with two customers already in line it
// gets place 3. Duplicates are not checked here, so a customer must join once.
Vector3 Line::AddCustomerToLineAndGetTargetPosition(CustomerAI& customer) {
    customers.emplace_back(&customer);
    return GetLinePosition(CustomerCount());
}

// A customer that joined through AddCustomerToLineAndGetTargetPosition is already listed; a second
// entry would take up an extra place.
void Line::CustomerReachedTheLine(CustomerAI& customer) {
    if (!Contains(customer)) customers.emplace_back(&customer);
}

void Line::RemoveCustomerFromLine() {
    if (customers.empty()) {
        engine::Log::Warning("No customers to remove!");
        return;
    }
    customers.erase(customers.begin());
    Rearrange();
}

void Line::RemoveCustomer(const CustomerAI& customer) {
    const auto it = std::find_if(customers.begin(), customers.end(),
                                 [&](const engine::Ref<CustomerAI>& c) { return c.Get() == &customer; });
    if (it == customers.end()) return;
    customers.erase(it);
    Rearrange();
}

CustomerAI* Line::FirstCustomer() const {
    return customers.empty() ? nullptr : customers.front().Get();
}

bool Line::Contains(const CustomerAI& customer) const {
    return std::any_of(customers.begin(), customers.end(),
                       [&](const engine::Ref<CustomerAI>& c) { return c.Get() == &customer; });
}

engine::GameObject* Line::GetLookPoint(const CustomerAI& customer) const {
    for (size_t i = 0; i < customers.size(); ++i) {
        if (customers[i].Get() != &customer) continue;
        if (i == 0) return lookPoint.Get();
        CustomerAI* ahead = customers[i - 1].Get();
        return ahead ? &ahead->GetGameObject() : lookPoint.Get();
    }
    return lookPoint.Get();
}

Vector3 Line::GetLinePosition(int n) const {
    const Vector3 origin = GetTransform().Position();
    if (lineType == LineType::Node) {
        if (nodes.empty()) {
            engine::Log::Warning("Nodes list is empty! Returning default position.");
            return origin;
        }
        const int index = n - 1;
        // Places count from 1 and nodes from 0. A line longer than its nodes sends the surplus
        // customers to the line's own position.
        if (index < 0 || index >= static_cast<int>(nodes.size()) || !nodes[static_cast<size_t>(index)]) {
            engine::Log::Warning(engine::Format("Invalid node index {0}. Returning default position.",
                                                {std::to_string(index)}));
            return origin;
        }
        return nodes[static_cast<size_t>(index)]->GetTransform().Position();
    }
    // Place 1 is the line's own position. With spacing 1.5 and Minus, place 3 lies at 2 x 1.5 x -1
    // = -3 along the axis.
    const float offset =
        static_cast<float>(n - 1) * lineDistance * (lineDirection == LineDirection::Minus ? -1.0f : 1.0f);
    Vector3 place = origin;
    switch (lineAxis) {
        case LineAxis::X:
            place.x += offset;
            break;
        case LineAxis::Y:
            place.y += offset;
            break;
        case LineAxis::Z:
            place.z += offset;
            break;
    }
    return place;
}

void Line::Rearrange() {
    for (size_t k = 0; k < customers.size(); ++k) {
        CustomerAI* customer = customers[k].Get();
        // A reference that reads null is skipped but still uses up its place number.
        if (!customer) continue;
        customer->targetPosition = GetLinePosition(static_cast<int>(k) + 1);
        customer->lookPoint = GetLookPoint(*customer);
    }
}

void RestaurantDoorLine::OnCreate() {
    // The override replaces the base hook, so the spacing check and node setup have to be called
    // explicitly.
    Line::OnCreate();
    emptyOnDayEnd = DayNightCycle::dayEnded.Subscribe([this] { SendEveryoneHome(); });
}

void RestaurantDoorLine::SendEveryoneHome() {
    while (!customers.empty()) {
        CustomerAI* last = customers.back().Get();
        // Popped before LeaveScene, so each pass shortens the list and a removal request made
        // during that call finds nothing to erase.
        customers.pop_back();
        if (last) last->LeaveScene();
    }
}

void PaymentLine::SetSaveLoad(engine::Component& owner, PaymentLineSaver& saver) {
    saveLoadOwner = &owner;
    saveLoad = &saver;
}

void PaymentLine::SetCounter(engine::Component& owner, PaymentCounter& counter_) {
    counterOwner = &owner;
    counter = &counter_;
}

void PaymentLine::OnStart() {
    // The saver has to be registered before this hook runs, or no queue is restored.
    if (PaymentLineSaver* saver = SaveLoad()) saver->InitializeCustomers();
}

}  // namespace game
