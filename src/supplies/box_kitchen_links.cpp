/*
 * Connects the kitchen's trash and raw-food hooks to real product boxes by passing each call on to
 * the box concerned.
 */
#include "supplies/box_kitchen_links.h"

#include "frame/registries.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "supplies/product_box.h"

namespace game {

bool BoxTrashCalls::HoldsEmptyBox(const SimulationPlayerComponents& player) const {
    const ProductBox* box = player.playersCurrentBoxInHand.Get();
    // Empty hands answer false, the same as a box that still has contents.
    return box && box->IsBoxEmpty();
}

void BoxTrashCalls::PlayerThrowToTrash(SimulationPlayerComponents& player, engine::Vector3 point) {
    if (ProductBox* box = player.playersCurrentBoxInHand.Get()) box->PlayerThrowToTrash(point);
}

void BoxTrashCalls::WorkerThrowToTrash(ProductBox& box, engine::Vector3 point) {
    box.WorkerThrowToTrash(point);
}

void InstallBoxInHandHook() {
    // The registry is read at each call, so the hook follows the box held at that moment and needs
    // installing only once.
    KitchenRawFoodEntry::boxInHand = []() -> RawFoodBox* {
        return FromScene(&SceneRegistry::playerComponents,
                         &SimulationPlayerComponents::playersCurrentBoxInHand);
    };
}

}  // namespace game
