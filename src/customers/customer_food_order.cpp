/*
 * Lets the player take a customer's order and serve the dish, through two stations on the
 * customer's body. Both find their customer on the parent at creation, and act only while the
 * table task is the customer's current task and in the matching waiting state. Once done, a
 * station moves to the untargetable layer and closes its frame.
 */
#include "customers/customer_food_order.h"

#include "customers/customer_ai.h"
#include "customers/customer_components.h"
#include "customers/table_entry.h"
#include "customers/table_task.h"
#include "frame/interactable_layer.h"
#include "frame/registries.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"

namespace game {

namespace {

CustomerAI* FromParent(const engine::Component& station) {
    engine::Transform* parent = station.GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<CustomerAI>() : nullptr;
}

// The customer's table task while it is the current one.
TableTask_Customer* TableTaskOf(const engine::Ref<CustomerAI>& ref) {
    CustomerAI* c = ref.Get();
    TableTask_Customer* task = c ? c->tableTask.Get() : nullptr;
    return task && c->task == task ? task : nullptr;
}

// The station must already be a child of the customer's body here; without a CustomerAI on the
// parent, customer stays null and Interact takes no order and serves no dish.
void TakeUp(InteractableObject& station, engine::Ref<CustomerAI>& customer, bool order) {
    customer = FromParent(station);
    station.GetGameObject().SetLayer(InteractableLayer());
    if (const CustomerComponents* cc = FromScene(&SceneRegistry::customerComponents))
        station.actionSprite = order ? cc->orderInteractableSprite : cc->foodEntryInteractableSprite;
    station.mouseClickDelayActive = false;
}

}  // namespace

void CustomerFoodOrder::OnCreate() {
    InteractableObject::OnCreate();
    TakeUp(*this, customer, true);
}

void CustomerFoodOrder::Interact() {
    InteractableObject::Interact();
    // Only a customer who has chosen and still waits to order has an order to give.
    TableTask_Customer* task = TableTaskOf(customer);
    const Food* food = customer ? customer->orderedFood : nullptr;
    // The ordered flag, set just below, stops a second click from adding a second ticket.
    if (!task || !food || !task->CustomerWaitingForOrder() || task->ordered) return;
    TableEntry::AddTicket(*food);
    task->ordered = true;
    GetGameObject().SetLayer(kUntargetableLayer);
    CloseFrame();
}

void CustomerFoodOrder::Cancel() {
    GetGameObject().SetLayer(kUntargetableLayer);
    CloseFrame();
}

void CustomerFoodEntry::OnCreate() {
    InteractableObject::OnCreate();
    TakeUp(*this, customer, false);
}

void CustomerFoodEntry::Interact() {
    InteractableObject::Interact();
    TableTask_Customer* task = TableTaskOf(customer);
    const Food* food = customer ? customer->orderedFood : nullptr;
    TrayManager* tray = FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::tray);
    if (!task || !food || !tray || !task->CustomerWaitingForFood()) return;
    // Asked for only after the other checks pass, so a refused interaction leaves the tray as it
    // was; on null the station stays targetable for another try.
    engine::GameObject* plate = tray->TakePlateFromTray(food);
    if (!plate) return;
    TableEntry::ServePlate(*task, *plate);
    GetGameObject().SetLayer(kUntargetableLayer);
    CloseFrame();
    tray->CheckTrayEmpty();
}

}  // namespace game
