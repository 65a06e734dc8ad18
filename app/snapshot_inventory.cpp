// Snapshot section "inventory": the grid's slot count, whether the panel is open, the filled slots
// in filling order (grid position, kind, count and the slot's path, which a script can click), and
// the energy the next slot costs.
#include "frame/registries.h"
#include "furnishing/inventory_button.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/inventory_manager.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

void AddInventorySection(engine::World& /*world*/, Json& out) {
    const game::InventoryManager* manager = game::FromScene(&game::SceneRegistry::inventoryManager);
    if (!manager) return;
    Json inventory = Json::Object();
    inventory["slotCount"] = manager->SlotCount();
    const game::InventoryButton* button = manager->inventoryButton.Get();
    inventory["open"] = button && button->IsOpen();
    Json items = Json::Array();
    for (const auto& ref : manager->inventoryUIsFilled) {
        const game::InventoryItemUI* slot = ref.Get();
        if (!slot || !slot->data) continue;
        Json item = Json::Object();
        item["slot"] = slot->GetTransform().SiblingIndex();
        item["item"] = slot->data->name;
        item["quantity"] = static_cast<int>(slot->quantity);
        item["button"] = slot->button ? Json(slot->button->GetGameObject().Path()) : Json();
        items.Push(std::move(item));
    }
    inventory["items"] = std::move(items);
    inventory["nextSlotCost"] = manager->NextSlotCost();
    out["inventory"] = std::move(inventory);
}

}  // namespace app
