#include "kitchen/oven_manager.h"

namespace game {

void OvenManager::OnCreate() {}
void OvenManager::PlayerIsOutOven() {}
void OvenManager::PlayerIsInOvenCooking() {}
void OvenManager::PlayerIsInOvenPreparetion() {}
void OvenManager::CloseAllInteractables() {}
void OvenManager::CheckPreparetionSidesFoodInteractable() {}
void OvenManager::CookedFoodInteractablesFalse() {}
void OvenManager::OpenCorrectBubble(const std::string& /*name*/) {}
void OvenManager::CloseAllBubbles() {}
void OvenManager::OnClearButton() {}
bool OvenManager::PlateHasModel() const {
    return false;
}

}  // namespace game
