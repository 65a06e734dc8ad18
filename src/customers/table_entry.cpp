#include "customers/table_entry.h"

#include <vector>

#include "customers/customer_ai.h"
#include "customers/table.h"
#include "customers/table_task.h"
#include "customers/taking_order_canvas.h"
#include "frame/registries.h"
#include "services/vibrations.h"

namespace game {

namespace {

TableTask_Customer* CurrentTableTask(const engine::Ref<CustomerAI>& ref) {
    CustomerAI* customer = ref.Get();
    TableTask_Customer* task = customer ? customer->tableTask.Get() : nullptr;
    return task && customer->task == task ? task : nullptr;
}

TakingOrderCanvas* Canvas() {
    return FromScene(&SceneRegistry::uiComponents, &UIComponents::takingOrderCanvas);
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

void TableEntry::OnDisable() {
    CloseFrame();
}

void TableEntry::TableService() {
    Table* t = table.Get();
    if (!t) return;
    // 1. Give foods: the dishes on the tray go to the customers waiting for them, in list order.
    // (served through the player's tray; wired with the tray)

    // 2. Anyone still to order: the hold that takes every order of the table.
    for (const engine::Ref<CustomerAI>& c : t->charactersUsingFurniture) {
        const TableTask_Customer* task = CurrentTableTask(c);
        if (!task || !task->CustomerWaitingForOrder()) continue;
        TakingOrderCanvas* canvas = Canvas();
        if (!canvas) return;
        std::vector<engine::Ref<engine::Image>> rings;
        rings.reserve(t->seats.size());
        for (const engine::Ref<Seat>& s : t->seats) {
            if (const Seat* seat = s.Get()) rings.push_back(seat->popUpFillingImage);
        }
        canvas->OpenUI(kTakingOrderSeconds, this, rings);
        return;
    }
}

void TableEntry::TakeOrders() {
    Table* t = table.Get();
    if (!t) return;
    for (const engine::Ref<CustomerAI>& c : t->charactersUsingFurniture) {
        TableTask_Customer* task = CurrentTableTask(c);
        if (!task || !task->CustomerWaitingForOrder() || task->ordered) continue;
        task->ordered = true;
        Vibrations::Light(false);
    }
}

void TableEntry::TakeOrdersFromWorker(Tray& /*tray*/) {
    Table* t = table.Get();
    if (!t) return;
    for (const engine::Ref<CustomerAI>& c : t->charactersUsingFurniture) {
        TableTask_Customer* task = CurrentTableTask(c);
        if (!task) continue;
        if (task->CustomerWaitingForOrder()) task->ordered = true;
    }
}

}  // namespace game
