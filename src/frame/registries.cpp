#include "frame/registries.h"

namespace game {

void SimulationGameComponents::OnCreate() {
    if (!RegisterSingleton()) return;
    // It and its children (the game-wide managers) outlive the boot scene.
    GetGameObject().GetWorld().KeepAcrossLoads(&GetGameObject());
}

int InteractableLayer() {
    const SimulationGameComponents* registry = SimulationGameComponents::Instance();
    return registry ? registry->interactableObjectLayer : kInteractableObjectLayer;
}

void SimulationPlayerComponents::RegisterPlayerMode(engine::Component& owner, PlayerMode& playerMode) {
    modeOwner = &owner;
    mode = &playerMode;
}

namespace {
PlayerMode* RegisteredPlayerMode() {
    SimulationPlayerComponents* holder = FromScene(&SceneRegistry::playerComponents);
    return holder ? holder->Mode() : nullptr;
}
}  // namespace

void PlayerMode::TakeControl() {
    if (PlayerMode* mode = RegisteredPlayerMode()) mode->TakePlayerControl();
}

void PlayerMode::GiveControlBack() {
    if (PlayerMode* mode = RegisteredPlayerMode()) mode->GivePlayerControlBack();
}

void MenuComponents::CheckAllMenusToOpenPricing() {
    // Price boards arrive with the menu subsystem; until then the list is empty.
    (void)menuList;
}

}  // namespace game
