// The objects that hand the player's real box to the kitchen's hooks: the raw-food deposit's
// KitchenRawFoodEntry::boxInHand and the trash's TrashBoxCalls. The scene installs them at build
// time; the kitchen never includes this folder.
#pragma once

#include <memory>

#include "kitchen/trash_entry.h"

namespace game {

class BoxTrashCalls : public TrashBoxCalls {
  public:
    bool HoldsEmptyBox(const SimulationPlayerComponents& player) const override;
    void PlayerThrowToTrash(SimulationPlayerComponents& player, engine::Vector3 point) override;
    void WorkerThrowToTrash(ProductBox& box, engine::Vector3 point) override;
};

// Sets KitchenRawFoodEntry::boxInHand to the box in the player's hands (through the scene registry).
void InstallBoxInHandHook();

}  // namespace game
