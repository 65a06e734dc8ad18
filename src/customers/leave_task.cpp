/*
 * Walks a customer out in two legs that share the customer's targetPosition. Enter aims it at the
 * out point and starts the walk; Do checks for arrival, aims it at a leaving point, and on the
 * second arrival closes the customer.
 */
#include "customers/leave_task.h"

#include <cassert>

#include "customers/customer_ai.h"
#include "customers/customer_ai_animation.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "frame/registries.h"

namespace game {

namespace {
CustomerSpawner* Spawner() {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const CustomerComponents* cc = scene ? scene->customerComponents.Get() : nullptr;
    return cc ? cc->customerSpawner.Get() : nullptr;
}
}  // namespace

void LeaveTask_Customer::Enter(CustomerAI& owner) {
    customer = &owner;
    const CustomerSpawner* spawner = Spawner();
    const engine::GameObject* out = spawner ? spawner->RestaurantOutPoint() : nullptr;
    // Without an out point the target is where the customer already stands, so the first leg has
    // no distance to cover.
    owner.targetPosition = out ? out->GetTransform().Position() : owner.GetTransform().Position();
    if (CustomerAIAnimation* a = owner.animation.Get()) {
        a->ResetAnimator();
        a->Walk();
    }
    machine.SetState(States::OutRestaurant);
}

void LeaveTask_Customer::Do() {
    CustomerAI* c = customer.Get();
    if (!c || !c->WalkTo(c->targetPosition, kArrivalDistance)) return;
    switch (machine.Current()) {
        case States::OutRestaurant: {
            const CustomerSpawner* spawner = Spawner();
            const engine::GameObject* away = spawner ? spawner->GetLeavingPoint() : nullptr;
            // Without a leaving point the old target stays, so the second leg ends at the place
            // already reached.
            if (away) c->targetPosition = away->GetTransform().Position();
            machine.SetState(States::Leave);
            break;
        }
        case States::Leave:
            c->Close();
            break;
        default:
            assert(false && "a leave task state without a step");
    }
}

}  // namespace game
