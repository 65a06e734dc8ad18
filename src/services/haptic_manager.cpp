#include "services/haptic_manager.h"

#include "engine/device/services.h"

namespace game {

void HapticManager::OnCreate() {
    // It lives as long as the game; under a kept parent it is kept with it already.
    if (!GetTransform().Parent()) GetGameObject().GetWorld().KeepAcrossLoads(&GetGameObject());
}

void HapticManager::Haptic(std::string_view preset) {
    engine::Services::Haptics().Play(preset);
}

}  // namespace game
