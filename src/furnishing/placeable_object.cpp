#include "furnishing/placeable_object.h"

#include "economy/star_manager.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "frame/registries.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_item_ui.h"

namespace game {

void PlaceableObject::OnStart() {
    std::vector<engine::NavMeshObstacle*> obstacles;
    GetGameObject().GetComponentsInChildren(obstacles);
    for (const engine::NavMeshObstacle* o : obstacles) {
        if (o->Enabled()) {
            engine::NavigationSystem::Get(GetGameObject().GetWorld()).RequestRebake();
            return;
        }
    }
}

// Cancelled: the copy made for placing goes; the slot never lost its count, so nothing is owed.
void PlaceableInventory::StackAgain() {
    engine::Destroy(&GetGameObject());
}

// Put down: the experience flies from where the piece stands, and the slot gives up one piece.
void PlaceableInventory::ObjectGrounded() {
    InventoryItemUI* slot = itemUI.Get();
    const InventoryItemData* data = slot ? slot->data : nullptr;
    if (data && data->plusStarWhenPlaced > 0) {
        if (StarManager* stars = FromGame(&SimulationGameComponents::starManager))
            stars->IncreaseExp(data->plusStarWhenPlaced, GetTransform().Position());
    }
    if (slot) slot->DecreaseQuantity();
}

}  // namespace game
