/*
 * Turns a press or touch on a table into service. TableService first matches the customers' dishes
 * against the player's tray and then, if someone still waits to order, opens the order canvas with
 * this entry and the seats' fill rings; TakeOrders turns the waiting orders into tickets.
 * TakeOrdersFromWorker does both jobs in one walk over the customers, without the canvas. Both
 * routes end in ServePlate and AddTicket, so the finished plates and the ticket board change the
 * same way whoever serves.
 */
#include "customers/table_entry.h"

#include <vector>

#include "customers/customer_ai.h"
#include "customers/table.h"
#include "customers/table_task.h"
#include "customers/taking_order_canvas.h"
#include "frame/registries.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "menu/food_list.h"
#include "services/vibrations.h"

namespace game {

namespace {

// Gives the table task only while it is the customer's current task. The callers' one null check
// therefore also drops destroyed customers and those busy with another task.
TableTask_Customer* CurrentTableTask(const engine::Ref<CustomerAI>& ref) {
    CustomerAI* customer = ref.Get();
    TableTask_Customer* task = customer ? customer->tableTask.Get() : nullptr;
    return task && customer->task == task ? task : nullptr;
}

TakingOrderCanvas* Canvas() {
    return FromScene(&SceneRegistry::uiComponents, &UIComponents::takingOrderCanvas);
}

TrayManager* PlayersTray() {
    return FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::tray);
}

}  // namespace

void TableEntry::Interact() {
    if (!IsFramed() || RotationActive()) return;
    InteractableObject::Interact();
    TableService();
}

void TableEntry::OnPointerDown(const engine::PointerEventData& /*event*/) {
    if (!IsFramed() || RotationActive()) return;
    TableService();
}

void TableEntry::ButtonReleased() {
    if (TakingOrderCanvas* canvas = Canvas()) canvas->CloseUI();
}

void TableEntry::OnPointerUp(const engine::PointerEventData& /*event*/) {
    ButtonReleased();
}

// Table::ClosePopUp deactivates the station object, so closing the pop-ups ends the framing
// through here.
void TableEntry::OnDisable() {
    CloseFrame();
}

void TableEntry::TableService() {
    Table* t = table.Get();
    if (!t) return;
    // 1. Give foods: the dishes on the tray go to the customers waiting for them, in list order, so
    // with one plate for two customers of the same dish the first in the list gets it.
    if (TrayManager* tray = PlayersTray()) {
        for (const engine::Ref<CustomerAI>& c : t->charactersUsingFurniture) {
            TableTask_Customer* task = CurrentTableTask(c);
            if (!task || !task->CustomerWaitingForFood() || !c->orderedFood) continue;
            engine::GameObject* plate = tray->TakePlateFromTray(c->orderedFood);
            // No plate for this dish does not end the search, since a later customer may have
            // ordered something that is on the tray.
            if (!plate) continue;
            ServePlate(*task, *plate);
            tray->CheckTrayEmpty();
        }
    }

    // 2. Anyone still to order: the hold that takes every order of the table.
    for (const engine::Ref<CustomerAI>& c : t->charactersUsingFurniture) {
        const TableTask_Customer* task = CurrentTableTask(c);
        if (!task || !task->CustomerWaitingForOrder()) continue;
        TakingOrderCanvas* canvas = Canvas();
        if (!canvas) return;
        std::vector<engine::Ref<engine::Image>> rings;
        rings.reserve(t->seats.size());
        // Every existing seat passes its ring, occupied or not, because one hold covers the whole
        // table.
        for (const engine::Ref<Seat>& s : t->seats) {
            if (const Seat* seat = s.Get()) rings.push_back(seat->popUpFillingImage);
        }
        canvas->OpenUI(kTakingOrderSeconds, this, rings);
        // Stops at the first customer waiting to order: with three waiting, the canvas still opens
        // once, and TakeOrders later handles all three.
        return;
    }
}

void TableEntry::TakeOrders() {
    Table* t = table.Get();
    if (!t) return;
    for (const engine::Ref<CustomerAI>& c : t->charactersUsingFurniture) {
        TableTask_Customer* task = CurrentTableTask(c);
        // The ordered flag is tested besides the state, so a customer whose state has not moved on
        // yet does not get a second ticket.
        if (!task || !task->CustomerWaitingForOrder() || task->ordered) continue;
        if (const Food* food = c->orderedFood) AddTicket(*food);
        task->ordered = true;
        Vibrations::Light(false);
    }
}

void TableEntry::TakeOrdersFromWorker(Tray& tray) {
    Table* t = table.Get();
    if (!t) return;
    for (const engine::Ref<CustomerAI>& c : t->charactersUsingFurniture) {
        TableTask_Customer* task = CurrentTableTask(c);
        const Food* food = c ? c->orderedFood : nullptr;
        if (!task || !food) continue;
        // Each customer gets one of the two branches per call, so an order taken here is not also
        // served in the same pass.
        if (task->CustomerWaitingForOrder()) {
            if (task->ordered) continue;
            AddTicket(*food);
            task->ordered = true;
        } else if (task->CustomerWaitingForFood()) {
            engine::GameObject* plate = tray.GetIfTrayHasTrueFood(food);
            if (!plate) continue;
            // The waiter looks at its own tray (Tray::CheckTrayEmpty) to hide it once empty.
            ServePlate(*task, *plate);
        }
    }
}

void TableEntry::ServePlate(TableTask_Customer& task, engine::GameObject& plate) {
    task.TakePlateToTable(plate);
    if (OrderingTablePlateArea* pass =
            FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea))
        pass->RemoveFinalFood(plate);
    const CustomerAI* customer = task.customer.Get();
    FoodCanvasScrollView* board =
        FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodCanvasScrollView);
    // The ticket is found by dish, not by customer, so two customers with the same dish are
    // interchangeable on the board. Without a customer or dish the plate is still served, but no
    // ticket closes.
    if (board && customer && customer->orderedFood) board->RemoveReadyFood(customer->orderedFood);
}

void TableEntry::AddTicket(const Food& food) {
    FoodCanvasScrollView* board =
        FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodCanvasScrollView);
    const FoodList* foods = FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodList);
    // The board takes the catalogue's own entry, which the customer holds read-only.
    Food* entry = foods ? foods->At(foods->IndexOf(&food)) : nullptr;
    // Without a board or a catalogue entry nothing is added, and the caller is not told.
    if (board && entry) board->AddNewFoodRecipe(entry, true);
}

}  // namespace game
