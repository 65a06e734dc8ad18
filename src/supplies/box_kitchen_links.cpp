#include "supplies/box_kitchen_links.h"

namespace game {
bool BoxTrashCalls::HoldsEmptyBox(const SimulationPlayerComponents&) const {
    return false;
}
void BoxTrashCalls::PlayerThrowToTrash(SimulationPlayerComponents&, engine::Vector3) {}
void BoxTrashCalls::WorkerThrowToTrash(ProductBox&, engine::Vector3) {}
void InstallBoxInHandHook() {}
}  // namespace game
