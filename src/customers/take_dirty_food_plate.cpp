#include "customers/take_dirty_food_plate.h"

#include "customers/table.h"
#include "frame/interactable_layer.h"
#include "frame/registries.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"

namespace game {

void TakeDirtyFoodPlate::Interact() {
    InteractableObject::Interact();
    TrayManager* tray = FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::tray);
    // A box in hand or a full tray: the tray says so on the banner and nothing moves.
    if (!tray || !tray->TryShowForPlate()) return;
    MakeThisUnInteractable();
    CloseFrame();
    if (Seat* s = seat.Get()) {
        s->empty = true;
        if (s->dirtyPlate.Get() == &GetGameObject()) s->dirtyPlate.Reset();
    }
    if (Table* t = table.Get()) t->CheckIfTableEmpty();
    seat.Reset();
    table.Reset();
    tray->TakeDirtyPlateToTray(GetGameObject());
}

void TakeDirtyFoodPlate::MakeThisUnInteractable() {
    GetGameObject().SetLayer(kUntargetableLayer);
}

void TakeDirtyFoodPlate::MakeThisInteractable() {
    GetGameObject().SetLayer(InteractableLayer());
}

}  // namespace game
