// Snapshot sections "tray" (one entry per slot of the player's current tray: the dish's asset
// name, "dirty", or null for a free slot) and "tickets" (the board's tickets in board order).
#include "frame/registries.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "menu/food.h"
#include "menu/food_recipe.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

void AddTraySections(engine::World& /*world*/, Json& out) {
    const game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    // The scene is needed by both sections; past this point each has its own chain of null tests,
    // so tickets are written even when there is no tray.
    if (!scene) return;
    const game::SimulationPlayerComponents* player = scene->playerComponents.Get();
    const game::TrayManager* manager = player ? player->tray.Get() : nullptr;
    if (const game::Tray* tray = manager ? manager->CurrentTray() : nullptr) {
        Json slots = Json::Array();
        // Each slot pushes exactly one value, so the array index is the slot number and the length
        // is the tray's slot count.
        for (size_t i = 0; i < tray->SlotCount(); ++i) {
            const engine::GameObject* plate = tray->PlateAt(i);
            if (!plate) {
                slots.Push(Json());
            } else if (!game::Tray::IsDishPlate(*plate)) {
                slots.Push("dirty");
            } else {
                const game::Food* dish = game::Tray::DishOf(*plate);
                // A dish plate for which no food is found is written as null, just like a free
                // slot.
                slots.Push(dish ? Json(dish->name) : Json());
            }
        }
        out["tray"] = std::move(slots);
    }
    const game::FoodComponents* foods = scene->foodComponents.Get();
    // With no board the "tickets" key is absent; a board without orders gives an empty array.
    if (const game::FoodCanvasScrollView* board = foods ? foods->foodCanvasScrollView.Get() : nullptr) {
        Json tickets = Json::Array();
        for (const game::FoodCanvasScrollView::FoodOrder& order : board->foodOrders) {
            const game::FoodRecipe* card = order.recipe.Get();
            Json t = Json::Object();
            t["food"] = order.food ? Json(order.food->name) : Json();
            // "ready" and "inTray" are asked of the ticket's card and are false without one, while
            // "food" comes from the order itself.
            t["ready"] = card && card->IsReady();
            t["inTray"] = card && card->IsFoodInTray();
            tickets.Push(std::move(t));
        }
        out["tickets"] = std::move(tickets);
    }
}

}  // namespace app
