#include "frame/registries.h"

namespace game {

void SimulationGameComponents::OnCreate() {
    if (!RegisterSingleton()) return;
    // It and its children (the game-wide managers) outlive the boot scene.
    GetGameObject().GetWorld().KeepAcrossLoads(&GetGameObject());
}

void MenuComponents::CheckAllMenusToOpenPricing() {
    // Price boards arrive with the menu subsystem; until then the list is empty.
    (void)menuList;
}

}  // namespace game
