// TableEntry: the station on a table. Looking at the table and pressing interact (or touching it)
// serves it: every customer there whose dish is on the player's tray gets it at once, then, when
// someone still wants to order, the taking-order indicator fills for kTakingOrderSeconds while the
// button is held; letting go or looking away first takes no order. The waiter serves a table
// through TakeOrdersFromWorker with its own tray.
#pragma once

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class Food;
class Table;
class TableTask_Customer;
class Tray;

class TableEntry : public InteractableObject {
  public:
    static constexpr float kTakingOrderSeconds = 1.0f;  // the hold that takes a table's orders

    engine::Ref<Table> table;

    bool ConditionForFrame() override { return true; }
    // Framed and no look swipe held: table service.
    void Interact() override;
    // The hold ends: the indicator closes (no order taken unless it had filled).
    void ButtonReleased() override;
    // A finger on the table serves it like the button, also while the player still moves.
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    // A hidden station cannot stay framed.
    void OnDisable() override;

    // Serve what the tray holds, then open the order hold if anyone waits to order.
    void TableService();
    // Every waiting customer's order becomes a ticket (a light pulse each).
    void TakeOrders();
    // The waiter at the table: orders become tickets, and dishes on its tray are served.
    void TakeOrdersFromWorker(Tray& tray);

    // What every way of serving shares: the plate goes to the customer, leaves the list of finished
    // plates, and the oldest ready ticket of its dish closes.
    static void ServePlate(TableTask_Customer& task, engine::GameObject& plate);
    // A ticket for the dish on the board, saved.
    static void AddTicket(const Food& food);
};

}  // namespace game
